/*
 * Turns the hidingTime setting, an index given as text, into minutes and copies them into
 * gblHidingMinutes, keeping the old value for unknown text.
 */
#include "display/hidingTime.h"

#include "core/globals.h"

std::optional<qint16> hidingMinutesFor(const QString& hidingTime)
{
    static constexpr qint16 kMinutes[] = {1, 5, 10, 20, 30, 60};
    for (int i = 0; i < 6; ++i)
        if (hidingTime == QString::number(i)) return kMinutes[i];
    return std::nullopt;
}

void setHidingTime()
{
    if (const std::optional<qint16> minutes = hidingMinutesFor(gblHidingTime))
        gblHidingMinutes = *minutes;
}
