/*
 * Converts between twips and pixels by dividing or multiplying by each axis's measured twips per
 * pixel.
 */
#include "app/twips.h"

#include "app/globals.h"

#include <cmath>

namespace {
// Until the screen is measured, 96 dots per inch.
double perPixel(qint32 measured)
{
    return measured > 0 ? double(measured) : 15.0;
}
} // namespace

int twipsToPixelsX(double twips)
{
    // Rounds to the nearest pixel: unmeasured, 1440 twips / 15 = 96 pixels.
    return int(std::lround(twips / perPixel(gblTwipsPerPixelX)));
}

int twipsToPixelsY(double twips)
{
    return int(std::lround(twips / perPixel(gblTwipsPerPixelY)));
}

double pixelsToTwipsX(int pixels)
{
    return pixels * perPixel(gblTwipsPerPixelX);
}

double pixelsToTwipsY(int pixels)
{
    return pixels * perPixel(gblTwipsPerPixelY);
}
