#include "settings/text/iniText.h"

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

QByteArray iniUpdate(QByteArrayView content, QByteArrayView section, QByteArrayView key,
                     const std::optional<QByteArray>& value)
{
    const bool hasBom = content.startsWith(kBom);
    const QByteArrayView body = withoutBom(content);

    // Find the first section of the name, its key line and the section's last non-blank line.
    // The text is walked twice rather than kept as a list of lines: a file of millions of short
    // lines would otherwise cost tens of bytes of bookkeeping for each byte of the file.
    qsizetype header = -1, keyLine = -1, lastLine = -1, lineCount = 0;
    bool lastIsBlank = true;
    bool lastIsOpen = false; // the file's last line has no line end
    QByteArrayView keyName;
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
                if (!lastIsBlank) lastLine = i;
                if (keyLine < 0 && line.kind == LineKind::Key && sameName(line.name, key)) {
                    keyLine = i;
                    keyName = line.name;
                }
            }
        }
    }
    if (!value && keyLine < 0) return content.toByteArray();

    QByteArray newLine;
    if (value) newLine = (keyLine >= 0 ? keyName : key).toByteArray() + '=' + *value;

    QByteArray out;
    out.reserve(content.size() + newLine.size() + section.size() + 16);
    if (hasBom) out += kBom;
    {
        LineReader reader(body);
        QByteArrayView text, ending;
        for (qsizetype i = 0; reader.next(text, ending); ++i) {
            // A replaced line keeps its own end; every other line keeps all of its bytes.
            if (i != keyLine) {
                out += text;
                out += ending;
            } else if (value) {
                out += newLine;
                out += ending;
            } else if (out.endsWith('\r') && reader.lfFollows()) {
                // Gone, the line would let the CR before it and the LF after it join into one
                // line end; a blank line that joins neither stays in its place.
                out += "\r\n";
            }
            if (i == lastLine && keyLine < 0) {
                if (ending.isEmpty()) out += newEnd;
                out += newLine;
                out += (newEnd == "\r" && reader.lfFollows()) ? QByteArrayView("\r\n") : newEnd;
            }
        }
    }
    if (header < 0) {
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
        out += newLine;
        out += newEnd;
    }
    return out;
}
