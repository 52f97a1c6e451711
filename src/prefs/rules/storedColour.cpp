/*
 * Converts between colours and 0x00BBGGRR values with red in the low byte; the top byte is ignored
 * on reading and zero on writing.
 */
#include "prefs/rules/storedColour.h"

QColor colourOf(qint32 colour)
{
    const auto bits = static_cast<quint32>(colour);
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

qint32 colourValue(const QColor& colour)
{
    return qint32(quint32(colour.red()) | quint32(colour.green()) << 8 |
                  quint32(colour.blue()) << 16);
}
