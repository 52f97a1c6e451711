#pragma once
// The arithmetic and text rules the font dialog is driven by, free of any window.

#include <QString>
#include <QtGlobal>

#include <span>

// a × b / c rounded to the nearest whole number, halves to even; −1 when c is 0. The product is
// taken in 64 bits, so it cannot wrap; a quotient beyond 32 bits raises error 6 (Overflow).
qint32 fMulDiv(qint32 a, qint32 b, qint32 c);

// A size in tenths of a point as whole points, halves to even (85 gives 8, 95 gives 10).
qint16 fPointsFromTenths(qint32 tenths);

// Copies the text into the bytes, one 8-bit code per character (a character with no such code
// becomes "?"). The last byte is never written, so a zeroed array stays terminated.
void StringToByte(const QString& text, std::span<quint8> bytes);

// The text of the bytes up to the first 0 byte, or to the end when there is none.
QString fByteToString(std::span<const quint8> bytes);

// A stored flag as a boolean: "true" or "false" in any case, or a number (0 is false); any
// other text raises error 13 (Type mismatch).
bool fTextToBoolean(const QString& text);
// A stored number as a 32-bit whole number, halves to even; error 13 for text that is no
// number, error 6 beyond the range.
qint32 fTextToLong(const QString& text);
