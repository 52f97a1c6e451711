#include "settings/text/iniText.h"

#include <algorithm>

namespace {

constexpr QByteArrayView kBom("\xEF\xBB\xBF", 3);

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView trimmed(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.sliced(begin, end - begin);
}

bool sameName(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

enum class LineKind { Other, Section, Key };

struct Line {
    QByteArrayView text; // without its line ending
    LineKind kind = LineKind::Other;
    QByteArrayView name;  // section or key name, trimmed
    QByteArrayView value; // raw text after '=' for a key
};

Line classify(QByteArrayView text)
{
    Line line;
    line.text = text;
    const QByteArrayView body = trimmed(text);
    if (body.isEmpty()) return line;
    if (body.front() == '[') {
        const qsizetype close = body.indexOf(']');
        if (close > 0) {
            line.kind = LineKind::Section;
            line.name = trimmed(body.sliced(1, close - 1));
        }
        return line;
    }
    const qsizetype equals = body.indexOf('=');
    line.kind = LineKind::Key;
    line.name = trimmed(equals < 0 ? body : body.first(equals));
    line.value = equals < 0 ? QByteArrayView() : body.sliced(equals + 1);
    if (line.name.isEmpty()) line.kind = LineKind::Other;
    return line;
}

// Walks the lines of a text; a line ends at CR LF, LF or a lone CR.
class LineReader {
public:
    explicit LineReader(QByteArrayView text) : mText(text) {}
    bool next(QByteArrayView& line)
    {
        QByteArrayView ending;
        return next(line, ending);
    }
    // The next line starts with LF: a lone CR put before it would join it into one CR LF.
    bool lfFollows() const { return mPos < mText.size() && mText[mPos] == '\n'; }
    // `ending` is the line's own end, empty for a last line without one.
    bool next(QByteArrayView& line, QByteArrayView& ending)
    {
        const qsizetype size = mText.size();
        if (mPos >= size) return false;
        qsizetype end = mPos;
        while (end < size && mText[end] != '\n' && mText[end] != '\r') ++end;
        line = mText.sliced(mPos, end - mPos);
        qsizetype after = end;
        if (end < size)
            after += (mText[end] == '\r' && end + 1 < size && mText[end + 1] == '\n') ? 2 : 1;
        ending = mText.sliced(end, after - end);
        mPos = after;
        return true;
    }

private:
    QByteArrayView mText;
    qsizetype mPos = 0;
};

QByteArrayView withoutBom(QByteArrayView content)
{
    return content.startsWith(kBom) ? content.sliced(kBom.size()) : content;
}

QByteArray cleanValue(QByteArrayView raw)
{
    QByteArrayView value = trimmed(raw);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    const qsizetype nul = value.indexOf('\0');
    if (nul >= 0) value = value.first(nul);
    return value.toByteArray();
}

} // namespace

std::optional<QByteArray> iniLookup(QByteArrayView content, QByteArrayView section,
                                    QByteArrayView key)
{
    LineReader reader(withoutBom(content));
    QByteArrayView text;
    bool inSection = false;
    bool sectionSeen = false;
    while (reader.next(text)) {
        const Line line = classify(text);
        if (line.kind == LineKind::Section) {
            // Only the first section of a name counts.
            if (inSection) return std::nullopt;
            inSection = !sectionSeen && sameName(line.name, section);
            sectionSeen = sectionSeen || inSection;
        } else if (inSection && line.kind == LineKind::Key && sameName(line.name, key)) {
            return cleanValue(line.value);
        }
    }
    return std::nullopt;
}

QList<std::optional<QByteArray>> iniLookupAll(QByteArrayView content, QByteArrayView section,
                                              const QList<QByteArrayView>& keys)
{
    QList<std::optional<QByteArray>> values(keys.size());
    qsizetype left = keys.size();
    LineReader reader(withoutBom(content));
    QByteArrayView text;
    bool inSection = false;
    bool sectionSeen = false;
    while (left > 0 && reader.next(text)) {
        const Line line = classify(text);
        if (line.kind == LineKind::Section) {
            // Only the first section of a name counts.
            if (inSection) break;
            inSection = !sectionSeen && sameName(line.name, section);
            sectionSeen = sectionSeen || inSection;
        } else if (inSection && line.kind == LineKind::Key) {
            for (qsizetype k = 0; k < keys.size(); ++k) {
                if (!values[k] && sameName(line.name, keys[k])) {
                    values[k] = cleanValue(line.value);
                    --left;
                }
            }
        }
    }
    return values;
}

bool iniKeysRepeat(const QList<QByteArrayView>& keys)
{
    for (qsizetype a = 0; a < keys.size(); ++a)
        for (qsizetype b = a + 1; b < keys.size(); ++b)
            if (sameName(keys[a], keys[b])) return true;
    return false;
}

QByteArray iniUpdate(QByteArrayView content, QByteArrayView section, QByteArrayView key,
                     const std::optional<QByteArray>& value)
{
    return iniUpdateAll(content, section, {IniChange{key, value}});
}

QByteArray iniUpdateAll(QByteArrayView content, QByteArrayView section,
                        const QList<IniChange>& changes)
{
    const bool hasBom = content.startsWith(kBom);
    const QByteArrayView body = withoutBom(content);

    // Find the first section of the name, each key's line and the section's last non-blank line
    // that stays. The text is walked twice rather than kept as a list of lines: a file of
    // millions of short lines would otherwise cost tens of bytes of bookkeeping for each byte of
    // the file.
    struct Found {
        qsizetype line = -1;
        QByteArrayView name;
    };
    QList<Found> found(changes.size());
    qsizetype header = -1, lastLine = -1, lineCount = 0;
    bool lastIsBlank = true;
    bool lastIsOpen = false; // the file's last line has no line end
    // Lines we add end the way the file's lines do; the file may be a link to a text that is not
    // ours, and a write must not turn its line ends into ours.
    QByteArrayView newEnd("\r\n");
    {
        LineReader reader(body);
        QByteArrayView text, ending;
        bool sectionDone = false;
        for (qsizetype i = 0; reader.next(text, ending); ++i) {
            ++lineCount;
            if (i == 0 && !ending.isEmpty()) newEnd = ending;
            lastIsBlank = trimmed(text).isEmpty();
            lastIsOpen = ending.isEmpty();
            if (sectionDone) continue;
            const Line line = classify(text);
            if (line.kind == LineKind::Section) {
                if (header >= 0) {
                    sectionDone = true;
                    continue;
                }
                if (sameName(line.name, section)) header = lastLine = i;
            } else if (header >= 0) {
                bool removed = false;
                if (line.kind == LineKind::Key) {
                    for (qsizetype k = 0; k < changes.size(); ++k) {
                        if (found[k].line < 0 && sameName(line.name, changes[k].key)) {
                            found[k] = {i, line.name};
                            removed = !changes[k].value;
                            break;
                        }
                    }
                }
                if (!lastIsBlank && !removed) lastLine = i;
            }
        }
    }

    // Each changed line with its change, in the text's order, and the keys to add, in the
    // changes' order.
    QList<std::pair<qsizetype, qsizetype>> lineChanges;
    QList<QByteArray> newLines(changes.size());
    qsizetype addedCount = 0;
    for (qsizetype k = 0; k < changes.size(); ++k) {
        const std::optional<QByteArray>& value = changes[k].value;
        if (value)
            newLines[k] =
                (found[k].line >= 0 ? found[k].name : changes[k].key).toByteArray() + '=' + *value;
        if (found[k].line >= 0) lineChanges.append({found[k].line, k});
        else if (value) ++addedCount;
    }
    if (lineChanges.isEmpty() && addedCount == 0) return content.toByteArray();
    std::sort(lineChanges.begin(), lineChanges.end());

    qsizetype extra = section.size() + 16;
    for (const QByteArray& line : newLines) extra += line.size() + 2;
    QByteArray out;
    out.reserve(content.size() + extra);
    if (hasBom) out += kBom;
    // The keys to add, each on a line of its own ending as `end` says.
    const auto addNewKeys = [&](QByteArrayView end) {
        for (qsizetype k = 0; k < changes.size(); ++k) {
            if (found[k].line >= 0 || !changes[k].value) continue;
            out += newLines[k];
            out += end;
        }
    };
    {
        LineReader reader(body);
        QByteArrayView text, ending;
        qsizetype next = 0; // the next entry of lineChanges
        for (qsizetype i = 0; reader.next(text, ending); ++i) {
            // A replaced line keeps its own end; every other line keeps all of its bytes.
            if (next == lineChanges.size() || lineChanges[next].first != i) {
                out += text;
                out += ending;
            } else if (const qsizetype k = lineChanges[next++].second; changes[k].value) {
                out += newLines[k];
                out += ending;
            } else if (out.endsWith('\r') && reader.lfFollows()) {
                // Gone, the line would let the CR before it and the LF after it join into one
                // line end; a blank line that joins neither stays in its place.
                out += "\r\n";
            }
            if (i == lastLine && addedCount > 0) {
                if (ending.isEmpty()) out += newEnd;
                addNewKeys((newEnd == "\r" && reader.lfFollows()) ? QByteArrayView("\r\n")
                                                                  : newEnd);
            }
        }
    }
    if (header < 0 && addedCount > 0) {
        if (lastIsOpen && lineCount > 0) out += newEnd;
        if (lineCount > 0 && !lastIsBlank) {
            // A blank line to set the section apart; an LF alone after the file's last CR would
            // join it instead.
            out += (newEnd == "\n" && out.endsWith('\r')) ? QByteArrayView("\r\n") : newEnd;
        }
        out += '[';
        out += section;
        out += ']';
        out += newEnd;
        addNewKeys(newEnd);
    }
    return out;
}
