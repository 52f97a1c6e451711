/*
 * Arithmetic and text conversions behind the font dialog: a rounded a×b/c taken in 64 bits, tenths
 * of a point turned into points through it, byte arrays to and from text, and stored flags and
 * numbers read from settings text.
 */
#include "prefs/rules/fontRules.h"

#include "core/errorReport.h"
#include "core/numberText.h"

#include <cmath>
#include <limits>

qint32 fMulDiv(qint32 a, qint32 b, qint32 c)
{
    if (c == 0) return -1;
    const qint64 product = static_cast<qint64>(a) * b;
    qint64 quotient = product / c;
    const qint64 remainder = product % c;
    // Twice the remainder against the divisor decides the rounding; exact halves go to even.
    const qint64 twice = 2 * (remainder < 0 ? -remainder : remainder);
    const qint64 divisor = c < 0 ? -static_cast<qint64>(c) : c;
    const bool negative = (product < 0) != (c < 0);
    // The truncated quotient moves one step away from zero. For 95×1/10 the quotient is 9 and the
    // remainder 5, so twice the remainder equals the divisor and odd 9 becomes 10. For 85 the even
    // 8 stays.
    if (twice > divisor || (twice == divisor && quotient % 2 != 0)) quotient += negative ? -1 : 1;
    if (quotient > std::numeric_limits<qint32>::max() ||
        quotient < std::numeric_limits<qint32>::min())
        throw RuntimeError(Err::Overflow);
    return static_cast<qint32>(quotient);
}

qint16 fPointsFromTenths(qint32 tenths)
{
    return toInt16(fMulDiv(tenths, 1, 10));
}

void StringToByte(const QString& text, std::span<quint8> bytes)
{
    if (bytes.empty()) return;
    // One byte is held back for the terminator, so longer text is cut, and bytes past the text's
    // end keep what they held.
    const qsizetype room = static_cast<qsizetype>(bytes.size()) - 1;
    for (qsizetype i = 0; i < text.size() && i < room; ++i) {
        const char16_t code = text.at(i).unicode();
        // Codes above 0xFF have no single byte and become '?'.
        bytes[static_cast<std::size_t>(i)] = code > 0xFF ? quint8('?') : static_cast<quint8>(code);
    }
}

QString fByteToString(std::span<const quint8> bytes)
{
    QString text;
    for (const quint8 byte : bytes) {
        // The first zero ends the text, and any bytes after it are ignored.
        if (byte == 0) break;
        text += QChar(char16_t(byte));
    }
    return text;
}

bool fTextToBoolean(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    // Any other text is read as a number, and only zero counts as false.
    return toSingle(text) != 0.0f;
}

qint32 fTextToLong(const QString& text)
{
    bool number = false;
    const double value = text.trimmed().toDouble(&number);
    // Text that is no number, and NaN or infinity, raise a type mismatch here; toInt32 handles the
    // range.
    if (!number || !std::isfinite(value)) throw RuntimeError(Err::TypeMismatch);
    return toInt32(value);
}
