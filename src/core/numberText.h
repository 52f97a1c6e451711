#pragma once
// Numbers in and out of text, the way settings hold them.

#include <QString>
#include <QtGlobal>

// The number at the start of the text: leading blanks skipped, then sign, digits, one decimal
// point and an exponent; 0 when there is none ("12abc" gives 12, "" gives 0).
double fVal(const QString& text);

// A switch as the settings hold it: "1" on, "0" off.
QString flagText(bool on);

// Single-precision text as positions are written: up to 7 significant digits, one leading blank
// for a non-negative value (" 123", " 12.5", "-30", " .5").
QString singleText(float value);

// Double text as sizes are written: up to 15 significant digits, no blank (0.27 * 100 gives "27").
QString doubleText(double value);

// A text that is a number and nothing else (blanks around it allowed) as single precision;
// error 13 (Type mismatch) for any other text, empty text included.
float toSingle(const QString& text);

// Whole-number conversions that round half to even and raise error 6 (Overflow) out of range.
qint16 toInt16(double value);
qint32 toInt32(double value);
