/*
 * Geometry rules for layer surfaces: picking the output for a point by its distance to each
 * rectangle, margins measured from that output, buffer sizes at a scale, and scaling a painted
 * shape back to logical coordinates.
 */
#include "graphics/layershell/layerPlacement.h"

#include <cmath>
#include <limits>

namespace {

// Squared distance from the point to the nearest pixel of the rectangle.
qint64 distanceSquared(const QRect& rect, QPoint point)
{
    // Zero on an axis where the point lies within the rectangle's span; right() and bottom() are
    // the last pixel, so a point one past them is 1 away.
    const qint64 dx = point.x() < rect.left()    ? rect.left() - point.x()
                      : point.x() > rect.right() ? point.x() - rect.right()
                                                 : 0;
    const qint64 dy = point.y() < rect.top()      ? rect.top() - point.y()
                      : point.y() > rect.bottom() ? point.y() - rect.bottom()
                                                  : 0;
    return dx * dx + dy * dy;
}

} // namespace

int outputHolding(const std::vector<QRect>& outputs, QPoint point)
{
    int nearest = -1;
    qint64 best = std::numeric_limits<qint64>::max();
    for (int i = 0; i < int(outputs.size()); ++i) {
        // Empty outputs are skipped, and ties keep the lower index because only a strictly smaller
        // distance replaces the best.
        if (outputs[size_t(i)].isEmpty()) continue;
        const qint64 distance = distanceSquared(outputs[size_t(i)], point);
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

QPoint layerMargins(const QRect& output, QPoint place)
{
    return place - output.topLeft();
}

QSize bufferPixels(QSize logical, double scale)
{
    // A zero, negative or NaN scale falls back to 1.
    if (!(scale > 0.0)) scale = 1.0;
    return QSize(int(std::lround(logical.width() * scale)),
                 int(std::lround(logical.height() * scale)));
}

QRegion surfaceRegion(const QRegion& bufferShape, double scale)
{
    if (!(scale > 0.0) || scale == 1.0) return bufferShape;
    QRegion region;
    for (const QRect& r : bufferShape) {
        // E.g. at scale 1.5, a buffer rect at x 3 of width 4 gives left floor(2)=2 and right
        // ceil(4.67)=5, so a logical width of 3.
        const int left = int(std::floor(r.x() / scale));
        const int top = int(std::floor(r.y() / scale));
        const int right = int(std::ceil((r.x() + r.width()) / scale));
        const int bottom = int(std::ceil((r.y() + r.height()) / scale));
        region += QRect(left, top, right - left, bottom - top);
    }
    return region;
}
