#pragma once
// Colours as the settings and the window's routines hold them: one 32-bit value, 0x00BBGGRR.

#include <QColor>
#include <QtGlobal>

// The colour of a stored 0x00BBGGRR value.
QColor colourOf(qint32 colour);
// The stored 0x00BBGGRR value of a colour.
qint32 colourValue(const QColor& colour);
