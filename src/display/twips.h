#pragma once
// Toolkit windows are laid out in twips (1/1440 inch); pixels = twips / twips per pixel.

#include <QtGlobal>

// Twips per pixel for a screen's logical dots per inch (15 at 96); 15 when the screen cannot
// tell (0 or less).
float twipsPerPixelFor(int dotsPerInch);

// Conversions with a given factor; a factor of 0 or less stands for 15 (not yet measured).
int twipsToPixels(double twips, qint32 twipsPerPixel);
double pixelsToTwips(int pixels, qint32 twipsPerPixel);

// The measured factors gblTwipsPerPixelX and gblTwipsPerPixelY, 15 while not yet measured.
double twipsPerPixelX();
double twipsPerPixelY();

// The conversions with those factors.
int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
double pixelsToTwipsX(int pixels);
double pixelsToTwipsY(int pixels);
