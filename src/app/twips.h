#pragma once
// Toolkit windows are laid out in twips (1/1440 inch); pixels = twips / twips per pixel.

#include <QtGlobal>

int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
double pixelsToTwipsX(int pixels);
double pixelsToTwipsY(int pixels);
