// Random settings files and random writes, with a failure injected at a random step: afterwards
// the file holds either its old bytes or the whole new text, in which every line the write did
// not touch keeps its bytes.

#include "injectedFaults.h"
#include "settings/settingsFile.h"
#include "testSupport.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <random>
#include <vector>

namespace {

const QString kSection = QStringLiteral("Software\\Zavozi");

using Random = std::mt19937;

template <class T, size_t N>
const T& pick(Random& random, const std::array<T, N>& items)
{
    return items[std::uniform_int_distribution<size_t>(0, N - 1)(random)];
}

bool chance(Random& random, double p)
{
    return std::bernoulli_distribution(p)(random);
}

// Keys the writes aim at, in the letter case the file may use.
const std::array<const char*, 6> kKeys = {"opacity",   "OPACITY", "openFile",
                                          "gaugeSize", "x",       "unhide"};
// Values that read back exactly as written.
const std::array<const char*, 8> kValues = {
    "1", "", "C:\\Users\\José", "/home/zoë/Документы", "a=b [c]", "𝄞 music", "€ sign", "true"};
const std::array<const char*, 7> kEndings = {"\r\n", "\r\n", "\n", "\n", "\r", "\n\r", ""};

// A line of a settings file as a person, another program or a broken disk may have left it.
QByteArray randomLine(Random& random)
{
    switch (std::uniform_int_distribution<int>(0, 11)(random)) {
    case 0: return "[Software\\Zavozi]";
    case 1: return "[sOFTWARE\\zAVOZI] ; twice";
    case 2: return "[Other]";
    case 3: return "";
    case 4: return " \t";
    case 5: return "; a comment";
    case 6: return "openFile=C:\\Users\\Jos\xE9";
    case 7: return QByteArray(" ") + pick(random, kKeys) + " = \"quoted \" ";
    case 8: return "noequals";
    case 9: {
        QByteArray junk;
        const int size = std::uniform_int_distribution<int>(1, 12)(random);
        for (int i = 0; i < size; ++i)
            junk += char(std::uniform_int_distribution<int>(1, 255)(random));
        return junk;
    }
    default: return QByteArray(pick(random, kKeys)) + '=' + pick(random, kValues);
    }
}

// The text's code units: bytes, or 16-bit units of a UTF-16 file after its mark.
struct Units {
    bool utf16 = false;
    bool little = false;
    std::vector<char16_t> units;
    QByteArray tail;
};

Units unitsOf(const QByteArray& file)
{
    Units text;
    text.little = file.startsWith("\xFF\xFE");
    text.utf16 = text.little || file.startsWith("\xFE\xFF");
    if (!text.utf16) {
        for (const char c : file) text.units.push_back(static_cast<unsigned char>(c));
        return text;
    }
    for (qsizetype i = 2; i + 1 < file.size(); i += 2) {
        const auto a = static_cast<unsigned char>(file[i]);
        const auto b = static_cast<unsigned char>(file[i + 1]);
        text.units.push_back(text.little ? char16_t(a | (b << 8)) : char16_t((a << 8) | b));
    }
    if (file.size() % 2) text.tail = file.right(1);
    return text;
}

// Lines with their ends, as units.
std::vector<std::u16string> linesOf(const std::vector<char16_t>& units)
{
    std::vector<std::u16string> lines;
    std::u16string line;
    for (size_t i = 0; i < units.size(); ++i) {
        line += units[i];
        const bool cr = units[i] == u'\r';
        if (cr && i + 1 < units.size() && units[i + 1] == u'\n') continue;
        if (cr || units[i] == u'\n') {
            lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

QByteArray randomFile(Random& random)
{
    QByteArray text;
    const int lines = std::uniform_int_distribution<int>(0, 9)(random);
    for (int i = 0; i < lines; ++i) {
        text += randomLine(random);
        QByteArray ending = pick(random, kEndings);
        // Only the last line may go without an end.
        if (ending.isEmpty() && i + 1 < lines) ending = "\n";
        text += ending;
    }
    const int kind = std::uniform_int_distribution<int>(0, 9)(random);
    if (kind == 0) return "\xEF\xBB\xBF" + text;
    if (kind > 2) return text;
    // UTF-16 of the same lines, 8-bit bytes taken as Latin-1; now and then an unpaired surrogate
    // or an odd last byte, as a damaged file would have.
    const QStringConverter::Encoding encoding =
        kind == 1 ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
    QString unicode = QString::fromLatin1(text);
    if (chance(random, 0.2)) unicode.insert(unicode.size() / 2, QChar(char16_t(0xDC01)));
    QStringEncoder encoder(encoding);
    QByteArray file =
        (kind == 1 ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF")) + encoder.encode(unicode);
    if (chance(random, 0.1)) file += '\x07';
    return file;
}

struct Fault {
    StorageStep step;
    int error;
};

const std::array<Fault, 10> kFaults = {{
    {StorageStep::OpenForRead, EMFILE},
    {StorageStep::OpenForRead, EIO},
    {StorageStep::Read, EIO},
    {StorageStep::CreateTemp, ENOSPC},
    {StorageStep::Write, ENOSPC},
    {StorageStep::Write, EDQUOT},
    {StorageStep::Sync, EIO},
    {StorageStep::Close, EIO},
    {StorageStep::Rename, EACCES},
    {StorageStep::Rename, EXDEV},
}};

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Everything in the folder but the settings file and its lock.
QStringList strays(const QString& folder)
{
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("settings.ini"));
    names.removeAll(QStringLiteral("settings.ini.lock"));
    return names;
}

// The name of a key line, as the file has it.
QString nameOf(const std::u16string& line)
{
    const QString text = QString::fromUtf16(line.data(), qsizetype(line.size()));
    return text.left(text.indexOf(QLatin1Char('='))).trimmed();
}

// Every old line is kept, except at most one: the written key's line, or a last line without an
// end that the write ended. Returns what is wrong, or nothing.
std::string untouchedLinesKept(const QByteArray& before, const QByteArray& after,
                               const QString& key)
{
    const Units old = unitsOf(before);
    const Units now = unitsOf(after);
    if (old.utf16 != now.utf16 || old.little != now.little) return "the file changed its encoding";
    if (old.tail != now.tail) return "the odd last byte of a UTF-16 file was lost";
    const std::vector<std::u16string> a = linesOf(old.units);
    const std::vector<std::u16string> b = linesOf(now.units);
    size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) ++prefix;
    size_t suffix = 0;
    while (suffix + prefix < a.size() && suffix + prefix < b.size() &&
           a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
        ++suffix;
    const size_t changed = a.size() - prefix - suffix;
    if (changed == 0) return {};
    if (changed > 1) return std::to_string(changed) + " old lines changed";
    const std::u16string& line = a[prefix];
    if (nameOf(line).compare(key, Qt::CaseInsensitive) == 0) return {};
    const bool endless = line.back() != u'\r' && line.back() != u'\n';
    if (endless && prefix + 1 == a.size() && prefix < b.size() && b[prefix].size() > line.size() &&
        b[prefix].compare(0, line.size(), line) == 0)
        return {};
    return "a line the write did not aim at changed";
}

TEST(SettingsProperty, AWriteLeavesTheOldFileOrTheWholeNewOne)
{
    const char* chosen = std::getenv("ZAVOZI_PROPERTY_SEED");
    const unsigned seed = chosen ? unsigned(std::strtoul(chosen, nullptr, 10)) : 20261213u;
    std::cout << "property seed " << seed << " (ZAVOZI_PROPERTY_SEED repeats a run)" << std::endl;
    Random random(seed);

    // A file system in memory where there is one: every write is synced, and a disk would make
    // thousands of syncs take minutes.
    QTemporaryDir temp(QDir(QStringLiteral("/dev/shm")).exists()
                           ? QStringLiteral("/dev/shm/zavoziXXXXXX")
                           : QString());
    ASSERT_TRUE(temp.isValid());
    const QString path = temp.filePath(QStringLiteral("settings.ini"));
    const std::array<QString, 4> probes = {QStringLiteral("opacity"), QStringLiteral("openFile"),
                                           QStringLiteral("gaugeSize"), QStringLiteral("unhide")};

    for (int round = 0; round < 2500; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", case " + std::to_string(round));
        const QByteArray before = randomFile(random);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(before);
        }
        const QString key = QString::fromLatin1(pick(random, kKeys));
        const std::optional<QString> value =
            chance(random, 0.2) ? std::nullopt
                                : std::optional(QString::fromUtf8(pick(random, kValues)));
        std::array<QString, 4> probed;
        for (size_t i = 0; i < probes.size(); ++i)
            probed[i] = fGetINISetting(kSection, probes[i], path);

        bool fired = false;
        {
            InjectedFaults faults;
            if (chance(random, 0.6)) {
                const Fault& fault = pick(random, kFaults);
                faults.failAt(fault.step, fault.error);
            }
            sPutINISetting(kSection, key, value, path);
            fired = faults.fired();
        }
        const QByteArray after = contentOf(path);
        ASSERT_EQ(strays(temp.path()), QStringList()) << "a temporary file was left";
        if (fired) {
            ASSERT_TRUE(after == before) << "a failed write changed the file";
            continue;
        }
        const std::string kept = untouchedLinesKept(before, after, key);
        ASSERT_TRUE(kept.empty()) << kept << "\nbefore: " << before.toHex(' ').toStdString()
                                  << "\nafter:  " << after.toHex(' ').toStdString();
        if (value) {
            ASSERT_EQ(fGetINISetting(kSection, key, path), *value) << "the new text is not whole";
        } else if (after != before) {
            // One line fewer, or (where a CR and an LF would join) a blank line in its place.
            const size_t linesBefore = linesOf(unitsOf(before).units).size();
            const size_t linesAfter = linesOf(unitsOf(after).units).size();
            ASSERT_TRUE(linesAfter + 1 == linesBefore || linesAfter == linesBefore);
        }
        for (size_t i = 0; i < probes.size(); ++i) {
            if (probes[i].compare(key, Qt::CaseInsensitive) != 0) {
                ASSERT_EQ(fGetINISetting(kSection, probes[i], path), probed[i])
                    << "another key changed";
            }
        }
    }
}

} // namespace
