/*
 * Size rules scaled to a fixed width that may exceed the design's: the width clamp, the corner
 * width from the height, and the icon size bands.
 */
#include "prefs/rules/resizeRules.h"

double fFixedFormWidth(double width, double fixedWidth)
{
    if (width > fixedWidth) width = fixedWidth;
    // The band left alone stays as wide as the design's, below whichever fixed width is passed:
    // fixed 9500 keeps 9495 to 9500.
    if (width < fixedWidth - (kFixedFormWidth - kFixedFormWidthTolerance)) width = fixedWidth;
    return width;
}

double fCornerFormWidth(double height, double fixedWidth)
{
    return height * kAspectWidth / kAspectHeight * (fixedWidth / kFixedFormWidth);
}

qint32 fIconSizeFor(double width)
{
    if (width < 10500) return 600;
    if (width < 12000) return 730;
    if (width < 13500) return 834;
    if (width < 15000) return 940;
    return 1010;
}
