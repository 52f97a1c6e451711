// Feeds arbitrary bytes to the settings file's reader and writer and checks the promises the rest
// of the program builds on: a written value reads back, a write touches no other key and no other
// line's bytes, writing twice is the same as writing once, and a delete really removes what it
// claims to.

#include "settings/text/iniText.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

const QByteArray kSection("Software\\Zavozi");
// The same section named in other letter case: names are compared without regard to case.
const QByteArray kSectionOtherCase("sOFTWARE\\zAVOZI");
// A second section, whose keys a write to kSection must never disturb.
const QByteArray kOtherSection("Other");

using Value = std::optional<QByteArray>;

[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "broken invariant: %s\n", what);
    std::fflush(stderr);
    __builtin_trap();
}

void check(bool holds, const char* what)
{
    if (!holds) broken(what);
}

QByteArray bytes(const char* text, std::size_t size)
{
    return QByteArray(text, qsizetype(size));
}

// A value as written and as it must read back: blanks and one pair of enclosing quotes go, a NUL
// ends it. Line breaks are left out, since the writer's callers replace them before it sees them.
struct WrittenValue {
    QByteArray written;
    QByteArray read;
};

const std::vector<WrittenValue>& values()
{
    static const std::vector<WrittenValue> table = {
        {"25", "25"},
        {"", ""},
        {"C:\\Program Files\\Zavozi\\notes.txt", "C:\\Program Files\\Zavozi\\notes.txt"},
        {"/home/user/My Documents/a=b [c].txt", "/home/user/My Documents/a=b [c].txt"},
        {" \tpadded \t", "padded"},
        {"\"quoted value\"", "quoted value"},
        {"'x'", "x"},
        {"\" inner blanks stay \"", " inner blanks stay "},
        {"\"\"", ""},
        {"\"", "\""},
        {"\"'", "\"'"},
        {"'it''s'", "it''s"},
        {bytes("a\0b", 3), "a"},
        {bytes("\"a\0b\"", 5), "a"},
        {"[Software\\Zavozi]", "[Software\\Zavozi]"},
        {"\xEF\xBB\xBF", "\xEF\xBB\xBF"},
        {QByteArray(600, 'v'), QByteArray(600, 'v')},
    };
    return table;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

char flipCase(char c)
{
    if (c >= 'a' && c <= 'z') return char(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return char(c - 'A' + 'a');
    return c;
}

QByteArray flippedCase(const QByteArray& text)
{
    QByteArray out = text;
    for (char& c : out) c = flipCase(c);
    return out;
}

// Only ASCII letters fold: a write to "É" must not touch "é".
bool sameName(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && flipCase(a[i]) != b[i]) return false;
    return true;
}

// A name the writer can put on a line of its own and find again: not empty, no blanks around it,
// no '=' or line break inside it, and not mistaken for a section header.
bool writableName(const QByteArray& name)
{
    if (name.isEmpty() || isBlank(name.front()) || isBlank(name.back()) || name.front() == '[')
        return false;
    return !name.contains('=') && !name.contains('\r') && !name.contains('\n');
}

// Names taken from the input's own "name=value" lines, so writes also hit keys that exist. The
// scan is deliberately cruder than the reader (it ignores sections), it only picks candidates.
std::vector<QByteArray> namesIn(QByteArrayView content, std::size_t wanted)
{
    std::vector<QByteArray> names;
    qsizetype pos = 0;
    while (pos < content.size() && names.size() < wanted) {
        qsizetype end = pos;
        while (end < content.size() && content[end] != '\r' && content[end] != '\n') ++end;
        const QByteArrayView line = content.sliced(pos, end - pos);
        const qsizetype equals = line.indexOf('=');
        if (equals > 0) {
            QByteArray name = line.first(equals).toByteArray();
            while (!name.isEmpty() && isBlank(name.front())) name.remove(0, 1);
            while (!name.isEmpty() && isBlank(name.back())) name.chop(1);
            if (writableName(name)) names.push_back(name);
        }
        pos = end + 1;
    }
    return names;
}

std::vector<QByteArray> probeKeys(QByteArrayView content)
{
    std::vector<QByteArray> keys = {"gaugeSize", "openFile", "x", "k\xE9y", "K\xC9Y", ";c"};
    for (QByteArray& name : namesIn(content, 4)) keys.push_back(std::move(name));
    return keys;
}

std::vector<Value> lookUpAll(QByteArrayView content, const QByteArray& section,
                             const std::vector<QByteArray>& keys)
{
    std::vector<Value> found;
    found.reserve(keys.size());
    for (const QByteArray& key : keys) found.push_back(iniLookup(content, section, key));
    return found;
}

// Every key not named `changed` reads as it did before the write, in the written section and in
// another one.
void othersUntouched(QByteArrayView before, QByteArrayView after,
                     const std::vector<QByteArray>& keys, const QByteArray& changed,
                     const char* what)
{
    const std::vector<Value> sectionBefore = lookUpAll(before, kSection, keys);
    const std::vector<Value> sectionAfter = lookUpAll(after, kSection, keys);
    const std::vector<Value> otherBefore = lookUpAll(before, kOtherSection, keys);
    const std::vector<Value> otherAfter = lookUpAll(after, kOtherSection, keys);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        check(otherBefore[i] == otherAfter[i], what);
        if (!sameName(keys[i], changed)) check(sectionBefore[i] == sectionAfter[i], what);
    }
}

// Lines with their ends: CR LF, LF or a lone CR.
std::vector<QByteArrayView> linesOf(QByteArrayView text)
{
    std::vector<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.sliced(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < text.size()) lines.push_back(text.sliced(start));
    return lines;
}

QByteArray nameOf(QByteArrayView line)
{
    QByteArray name =
        line.first(line.indexOf('=') < 0 ? line.size() : line.indexOf('=')).toByteArray();
    while (!name.isEmpty() && (isBlank(name.back()) || name.back() == '\r' || name.back() == '\n'))
        name.chop(1);
    while (!name.isEmpty() && isBlank(name.front())) name.remove(0, 1);
    return name;
}

// Every line of `before` is in `after` with the same bytes, except at most one: a line of the
// written key, or a last line without an end that got one.
void otherLinesKept(QByteArrayView before, QByteArrayView after, const QByteArray& key,
                    const char* what)
{
    const std::vector<QByteArrayView> a = linesOf(before);
    const std::vector<QByteArrayView> b = linesOf(after);
    std::size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix + prefix < a.size() && suffix + prefix < b.size() &&
           a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
        ++suffix;
    const std::size_t changed = a.size() - prefix - suffix;
    if (changed == 0) return;
    check(changed == 1, what);
    const QByteArrayView line = a[prefix];
    if (sameName(nameOf(line), key)) return;
    const bool endless = line.back() != '\r' && line.back() != '\n';
    check(endless && prefix + 1 == a.size() && prefix < b.size() && b[prefix].startsWith(line) &&
              b[prefix].size() > line.size(),
          what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::vector<QByteArray> keys = probeKeys(content);

    for (const QByteArray& key : keys) {
        const Value found = iniLookup(content, kSection, key);
        check(found == iniLookup(content, kSectionOtherCase, flippedCase(key)),
              "section and key names are compared without regard to ASCII case");
        if (!found) {
            check(iniUpdate(content, kSection, key, std::nullopt) == content,
                  "deleting a missing key returns the same bytes");
            continue;
        }
        check(!found->contains('\r') && !found->contains('\n') && !found->contains('\0'),
              "a value is part of one line and ends at a NUL");
    }

    // The input's last bytes choose the key and the value, so mutations explore every pairing.
    const std::uint8_t pick = size > 0 ? data[size - 1] : 0;
    const std::uint8_t pick2 = size > 1 ? data[size - 2] : 0;
    const QByteArray& key = keys[pick % keys.size()];
    const WrittenValue& value = values()[pick2 % values().size()];
    // The write may name the key in other letter case than the file does.
    const QByteArray writtenKey = (pick & 0x80) ? flippedCase(key) : key;

    const Value before = iniLookup(content, kSection, key);
    const QByteArray written = iniUpdate(content, kSection, writtenKey, value.written);
    check(iniLookup(written, kSection, key) == value.read, "a written value reads back");
    othersUntouched(content, written, keys, key, "a write leaves other keys alone");
    otherLinesKept(content, written, key, "a write leaves other lines' bytes alone");
    check(iniUpdate(written, kSection, writtenKey, value.written) == written,
          "writing the same value again changes nothing");

    const QByteArray deleted = iniUpdate(written, kSection, writtenKey, std::nullopt);
    check(deleted != written, "deleting a present key changes the file");
    othersUntouched(written, deleted, keys, key, "a delete leaves other keys alone");
    otherLinesKept(written, deleted, key, "a delete leaves other lines' bytes alone");
    if (before) {
        // Writing replaced the first line of the key; deleting it leaves what deleting the
        // original line would have.
        check(deleted == iniUpdate(content, kSection, key, std::nullopt),
              "delete after write equals delete");
    } else {
        check(!iniLookup(deleted, kSection, key), "a new key is gone after its delete");
    }
    return 0;
}
