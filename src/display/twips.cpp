/*
 * Converts between twips and pixels with the measured factors, using 15 twips per pixel wherever a
 * factor is zero or negative.
 */
#include "display/twips.h"

#include "core/globals.h"

#include <cmath>

namespace {

constexpr float kDefaultTwipsPerPixel = 15.0f;

double perPixel(qint32 measured)
{
    return measured > 0 ? double(measured) : double(kDefaultTwipsPerPixel);
}

} // namespace

float twipsPerPixelFor(int dotsPerInch)
{
    // 72 / 96 * 20 = 15; 120 dpi gives 12.
    return dotsPerInch > 0 ? 72.0f / float(dotsPerInch) * 20.0f : kDefaultTwipsPerPixel;
}

int twipsToPixels(double twips, qint32 twipsPerPixel)
{
    // Rounds halves away from zero: 337.5 twips at 15 is 22.5, which gives 23 pixels.
    return int(std::lround(twips / perPixel(twipsPerPixel)));
}

double pixelsToTwips(int pixels, qint32 twipsPerPixel)
{
    return pixels * perPixel(twipsPerPixel);
}

double twipsPerPixelX()
{
    return perPixel(gblTwipsPerPixelX);
}

double twipsPerPixelY()
{
    return perPixel(gblTwipsPerPixelY);
}

int twipsToPixelsX(double twips)
{
    return twipsToPixels(twips, gblTwipsPerPixelX);
}

int twipsToPixelsY(double twips)
{
    return twipsToPixels(twips, gblTwipsPerPixelY);
}

double pixelsToTwipsX(int pixels)
{
    return pixelsToTwips(pixels, gblTwipsPerPixelX);
}

double pixelsToTwipsY(int pixels)
{
    return pixelsToTwips(pixels, gblTwipsPerPixelY);
}
