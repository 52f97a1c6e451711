/*
 * Converts between a settings file's bytes and the byte text the text rules work on, and between
 * that text and the program's strings. decodeSettingsText keeps 8-bit and UTF-8 files as they are
 * and turns UTF-16 into UTF-8-shaped bytes with appendUnits. encodeSettingsText reverses this with
 * unitsOf, so a file read and written unchanged comes back byte for byte. textOfValue, bytesOfName
 * and bytesOfValue then go between those bytes and QString. In a UTF-16 file's text, bytes map to
 * code units one for one. In a Bytes file, a value is read as UTF-8 when it is valid and as
 * Windows-1252 otherwise.
 */
#include "settings/text/settingsText.h"

#include <QStringDecoder>

#include <array>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. The five bytes it leaves undefined map to
// the C1 controls of the same number, as the system's own conversion does, so every byte has a
// character and comes back as itself.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::optional<QString> fromUtf8(QByteArrayView bytes)
{
    // A value that starts with a byte-order mark keeps it: it is part of the value.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    // An invalid sequence anywhere, such as a lone Windows-1252 byte E9, makes the whole value
    // count as not UTF-8, which sends textOfValue and bytesOfValue to Windows-1252.
    if (decoder.hasError()) return std::nullopt;
    return text;
}

QString fromCp1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    // Each byte gives exactly one character, so the size fixed above is exact: 0x80..0x9F go
    // through the table, and every other byte is the character of the same number.
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : char16_t(byte));
    }
    return text;
}

std::optional<QByteArray> toCp1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // Characters below 0x80 and from 0xA0 to 0xFF are the byte of the same number. Any other
        // character, a C1 control included, is searched for in the table, and its index gives the
        // byte: index 0 gives 0x80.
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            bytes += char(unit);
            continue;
        }
        qsizetype high = 0;
        while (high < qsizetype(kCp1252High.size()) && kCp1252High[size_t(high)] != unit) ++high;
        // A character the table does not hold has no Windows-1252 byte, so the whole conversion
        // fails and bytesOfValue falls back to UTF-8.
        if (high == qsizetype(kCp1252High.size())) return std::nullopt;
        bytes += char(0x80 + high);
    }
    return bytes;
}

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}

bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}

// UTF-8 of code units, unpaired surrogates included.
void appendUnits(QByteArray& out, const char16_t* units, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t unit = units[i];
        // Units below 0x800 take one or two bytes: 0xE9 gives 0xC0|3 = C3, then 0x80|0x29 = A9.
        if (unit < 0x80) {
            out += char(unit);
        } else if (unit < 0x800) {
            out += char(0xC0 | (unit >> 6));
            out += char(0x80 | (unit & 0x3F));
        } else if (isHighSurrogate(unit) && i + 1 < count && isLowSurrogate(units[i + 1])) {
            const char32_t point =
                0x10000 + ((char32_t(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
            out += char(0xF0 | (point >> 18));
            out += char(0x80 | ((point >> 12) & 0x3F));
            out += char(0x80 | ((point >> 6) & 0x3F));
            out += char(0x80 | (point & 0x3F));
        } else {
            out += char(0xE0 | (unit >> 12));
            out += char(0x80 | ((unit >> 6) & 0x3F));
            out += char(0x80 | (unit & 0x3F));
        }
    }
}

// The code units of text made by appendUnits (and of ASCII put between its pieces). A byte that
// fits no sequence becomes U+FFFD, though no text of ours holds one.
std::u16string unitsOf(QByteArrayView bytes)
{
    std::u16string units;
    units.reserve(size_t(bytes.size()));
    const auto at = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const auto follows = [&](qsizetype i) { return i < bytes.size() && (at(i) & 0xC0) == 0x80; };
    for (qsizetype i = 0; i < bytes.size();) {
        const unsigned char lead = at(i);
        if (lead < 0x80) {
            units += char16_t(lead);
            i += 1;
        } else if (lead >= 0xC2 && lead < 0xE0 && follows(i + 1)) {
            units += char16_t(((lead & 0x1F) << 6) | (at(i + 1) & 0x3F));
            i += 2;
        } else if (lead >= 0xE0 && lead < 0xF0 && follows(i + 1) && follows(i + 2)) {
            units +=
                char16_t(((lead & 0x0F) << 12) | ((at(i + 1) & 0x3F) << 6) | (at(i + 2) & 0x3F));
            i += 3;
        } else if (lead >= 0xF0 && lead < 0xF5 && follows(i + 1) && follows(i + 2) &&
                   follows(i + 3)) {
            const char32_t point = (char32_t(lead & 0x07) << 18) |
                                   (char32_t(at(i + 1) & 0x3F) << 12) |
                                   (char32_t(at(i + 2) & 0x3F) << 6) | char32_t(at(i + 3) & 0x3F);
            // A four-byte code point is split back into its surrogate pair, the reverse of the
            // pairing in appendUnits.
            units += char16_t(0xD800 + ((point - 0x10000) >> 10));
            units += char16_t(0xDC00 + ((point - 0x10000) & 0x3FF));
            i += 4;
        } else {
            // Only the lead byte is consumed, so decoding resumes at the next byte.
            units += char16_t(0xFFFD);
            i += 1;
        }
    }
    return units;
}

QByteArray unitBytes(const QString& text)
{
    QByteArray out;
    // Each unit takes at most three bytes (a surrogate pair takes four bytes for two units), so
    // this reserve is enough.
    out.reserve(text.size() * 3);
    appendUnits(out, reinterpret_cast<const char16_t*>(text.utf16()), text.size());
    return out;
}

bool isUtf16(TextEncoding encoding)
{
    return encoding != TextEncoding::Bytes;
}

} // namespace

SettingsText decodeSettingsText(const QByteArray& file)
{
    SettingsText text;
    // Only FF FE or FE FF marks UTF-16. Any other file, one with a UTF-8 byte-order mark included,
    // stays as bytes with its encoding left as Bytes.
    const bool little = file.startsWith("\xFF\xFE");
    if (!little && !file.startsWith("\xFE\xFF")) {
        text.lines = file;
        return text;
    }
    text.encoding = little ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
    // The mark is not kept in lines, because encodeSettingsText writes it again. With an odd byte
    // count, the last byte is kept apart: FF FE 41 00 42 gives count 1, the unit 0x0041, and tail
    // "B".
    const qsizetype count = (file.size() - 2) / 2;
    std::u16string units(size_t(count), u'\0');
    for (qsizetype i = 0; i < count; ++i) {
        const auto first = static_cast<unsigned char>(file[2 + 2 * i]);
        const auto second = static_cast<unsigned char>(file[3 + 2 * i]);
        units[size_t(i)] =
            little ? char16_t(first | (second << 8)) : char16_t((first << 8) | second);
    }
    text.lines.reserve(count + count / 2);
    appendUnits(text.lines, units.data(), count);
    if ((file.size() - 2) % 2) text.tail = file.right(1);
    return text;
}

QByteArray encodeSettingsText(const SettingsText& text)
{
    if (!isUtf16(text.encoding)) return text.lines;
    const bool little = text.encoding == TextEncoding::Utf16LE;
    // lines hold only appendUnits output and the ASCII the text rules put between its pieces, so
    // unitsOf gives back the units the file had.
    const std::u16string units = unitsOf(text.lines);
    QByteArray file;
    file.reserve(2 + qsizetype(units.size()) * 2 + text.tail.size());
    file += little ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t unit : units) {
        const char low = char(unit & 0xFF);
        const char high = char(unit >> 8);
        // Little-endian writes the low byte first, big-endian the high byte first.
        file += little ? low : high;
        file += little ? high : low;
    }
    file += text.tail;
    return file;
}

QString textOfValue(QByteArrayView value, TextEncoding encoding)
{
    if (isUtf16(encoding)) {
        // In a UTF-16 file the value's bytes are appendUnits output, so its units map straight to
        // QChars, lone surrogates kept.
        const std::u16string units = unitsOf(value);
        return QString(reinterpret_cast<const QChar*>(units.data()), qsizetype(units.size()));
    }
    // Strict UTF-8 is tried first. On failure each byte becomes one Windows-1252 character, so
    // this branch always yields text.
    if (std::optional<QString> text = fromUtf8(value)) return *text;
    return fromCp1252(value);
}

QByteArray bytesOfName(const QString& name, TextEncoding encoding)
{
    return isUtf16(encoding) ? unitBytes(name) : name.toUtf8();
}

QByteArray bytesOfValue(const QString& value, TextEncoding encoding,
                        const std::optional<QByteArray>& replaced)
{
    if (isUtf16(encoding)) return unitBytes(value);
    // An old value that is not valid UTF-8 was read as Windows-1252, so the new value stays in
    // that code page unless it holds a character the code page lacks. Replacing "caf\xE9" with
    // "café" writes "caf\xE9" again. With no old value, or an old value in valid UTF-8, the new
    // value goes in UTF-8.
    if (replaced && !fromUtf8(*replaced))
        if (std::optional<QByteArray> bytes = toCp1252(value)) return *bytes;
    return value.toUtf8();
}
