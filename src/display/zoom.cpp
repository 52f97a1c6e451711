/*
 * Plain helpers for Ctrl+wheel zooming: the step per wheel line, the clamp to 0.05 through 1.2,
 * and the test for Ctrl held alone.
 */
#include "display/zoom.h"

double clampedZoom(double zoom)
{
    return zoom > kMaxZoom ? kMaxZoom : zoom < kMinZoom ? kMinZoom : zoom;
}

double zoomAfterWheel(double zoom, int lineOffset, bool reversed)
{
    return reversed ? zoom - lineOffset * kZoomPerWheelLine : zoom + lineOffset * kZoomPerWheelLine;
}

bool ctrlWheelAlone(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    const bool anyButton = buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
    // Only Shift and Ctrl are masked in: Ctrl+Alt passes, Ctrl+Shift does not.
    return !anyButton &&
           (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) == Qt::ControlModifier;
}
