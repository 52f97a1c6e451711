#pragma once
// How well one colour reads on another, by the relative luminance and contrast ratio of the web
// accessibility guidelines, and the colours this window picks by them.

#include <QColor>

#include <span>

// Text, greyed text included, reads at this ratio against its background.
inline constexpr double kTextContrast = 4.5;
// Lines that carry meaning without text (the keyboard focus ring) read at this one.
inline constexpr double kLineContrast = 3.0;

// 0 for black to 1 for white, from the sRGB components; alpha is ignored.
double relativeLuminance(const QColor& colour);
// From 1 (the same luminance) to 21 (black on white); the order of the two does not matter.
double contrastRatio(const QColor& first, const QColor& second);

// The neutral grey for greyed text that lands on any of these backgrounds: the one nearest the
// backgrounds that still reads on each of them at the ratio, so it looks as faded as it may,
// and that stays apart from the enabled text's colour (by a fifth of the range in some
// component), so greyed text never passes for enabled text. When no grey reads on all the
// backgrounds, the grey that reads best on the worst of them.
QColor greyedTextOn(std::span<const QColor> backgrounds, const QColor& enabledText,
                    double ratio = kTextContrast);

// The colour itself when it reads on the background at the ratio, else the colour taken
// towards black (or, on a dark background, towards white) just far enough that it does; its
// hue stays, so a blue ring stays blue.
QColor readableOn(const QColor& colour, const QColor& background, double ratio);
