/*
 * Banks wheel units across turns: 90 then 90 gives one line, 60 kept.
 */
#include "graphics/wheelLines.h"

int WheelLines::add(int units)
{
    mRemainder += units;
    const int lines = mRemainder / kUnitsPerLine;
    mRemainder -= lines * kUnitsPerLine;
    return lines;
}
