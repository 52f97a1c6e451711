#include "core/numberText.h"

#include "core/errorReport.h"

#include <cmath>
#include <limits>

namespace {

// "%.*G" output in the system's exponent form: "1.5E+07", "1E-05".
QString generalText(double value, int digits)
{
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    // Locale-independent, whatever the user's locale says about the decimal point.
    QString text = QString::number(value, 'G', digits);
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

// Rounded half to even (the default rounding mode); NaN and values out of range overflow.
template <class Whole>
Whole wholeNumber(double value)
{
    const double rounded = std::nearbyint(value);
    if (!(rounded >= std::numeric_limits<Whole>::min() &&
          rounded <= std::numeric_limits<Whole>::max()))
        throw RuntimeError(Err::Overflow);
    return Whole(rounded);
}

} // namespace

double fVal(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    const char* p = bytes.constData();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;

    // Take only sign, digits, one point and a well-formed exponent; strtod would also accept
    // hexadecimal, "inf" and "nan", which are not numbers here.
    const char* start = p;
    const char* q = p;
    if (*q == '+' || *q == '-') ++q;
    const char* digits = q;
    while (*q >= '0' && *q <= '9') ++q;
    bool any = q != digits;
    if (*q == '.') {
        ++q;
        const char* fraction = q;
        while (*q >= '0' && *q <= '9') ++q;
        any = any || q != fraction;
    }
    if (!any) return 0.0;
    if (*q == 'e' || *q == 'E' || *q == 'd' || *q == 'D') {
        const char* e = q + 1;
        if (*e == '+' || *e == '-') ++e;
        if (*e >= '0' && *e <= '9') {
            while (*e >= '0' && *e <= '9') ++e;
            q = e;
        }
    }
    QByteArray number(start, q - start);
    number.replace('d', 'E').replace('D', 'E');
    bool ok = false;
    const double value = number.toDouble(&ok); // the C locale's rules, whatever the user's locale
    if (!ok || !std::isfinite(value)) throw RuntimeError(Err::Overflow);
    return value;
}

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QString singleText(float value)
{
    QString text = generalText(double(value), 7);
    // The leading zero of a fraction is dropped: " .5", "-.25".
    if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0."))) text.remove(1, 1);
    return text.startsWith(QLatin1Char('-')) ? text : QLatin1Char(' ') + text;
}

QString doubleText(double value)
{
    return generalText(value, 15);
}

qint16 toInt16(double value)
{
    return wholeNumber<qint16>(value);
}

qint32 toInt32(double value)
{
    return wholeNumber<qint32>(value);
}

float toSingle(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) throw RuntimeError(Err::TypeMismatch);
    if (std::fabs(value) > double(std::numeric_limits<float>::max()))
        throw RuntimeError(Err::Overflow);
    return float(value);
}
