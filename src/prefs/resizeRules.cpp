/*
 * Size rules in twips: the width is held to the fixed width, the corner width follows the height,
 * and the icon size goes by width bands.
 */
#include "prefs/resizeRules.h"

double fFixedFormWidth(double width)
{
    if (width > kFixedFormWidth) width = kFixedFormWidth;
    // A width this narrow snaps up to the fixed width instead of being kept.
    if (width < kFixedFormWidthTolerance) width = kFixedFormWidth;
    return width;
}

double fCornerFormWidth(double height)
{
    return height * kAspectWidth / kAspectHeight;
}

qint32 fIconSizeFor(double width)
{
    if (width < 10500) return 600;
    if (width < 12000) return 730;
    if (width < 13500) return 834;
    if (width < 15000) return 940;
    return 1010;
}
