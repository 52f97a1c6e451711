#pragma once
// The image widget's size rules: the zoom range, the step of one wheel line, and which wheel
// turns resize.

#include <Qt>

constexpr double kMinZoom = 0.05;
constexpr double kMaxZoom = 1.2;
constexpr double kZoomPerWheelLine = 0.02;

// The zoom held inside 0.05 to 1.2.
double clampedZoom(double zoom);
// The zoom after `lineOffset` wheel lines (negative when turned away from the user): turning
// away grows the picture, unless `reversed` ("up") swaps the directions. Not yet clamped.
double zoomAfterWheel(double zoom, int lineOffset, bool reversed);
// Only Ctrl with the wheel resizes: no mouse button held, no Shift (Alt is not looked at).
bool ctrlWheelAlone(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
