/*
 * Converts between a form's own coordinates and those of the native window that covers its drawn
 * part. Both the rounding and the test for whole values allow 1e-6, so values within floating
 * error of an integer count as whole. The two place conversions are offsets by the area's corner.
 */
#include "graphics/formGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

bool whole(double value)
{
    return std::abs(value - std::round(value)) < 1e-6;
}

} // namespace

QRect windowArea(const QRectF& drawn)
{
    const double left = std::floor(drawn.left() + 1e-6);
    const double top = std::floor(drawn.top() + 1e-6);
    const auto extent = [](double start, double length, double from) {
        const double end = std::ceil(start + length - 1e-6);
        const int more = whole(start) && whole(length) ? 0 : 1;
        // For a drawn rect (0.5,0,10,4), left is 0 and end is 11, and the fractional start adds
        // one, giving width 12. The height is 4. A rect with zero size still gets 1.
        return std::max(1, int(end - from) + more);
    };
    return QRect(int(left), int(top), extent(drawn.left(), drawn.width(), left),
                 extent(drawn.top(), drawn.height(), top));
}

QPoint windowPlaceOf(QPoint formPlace, const QRect& area)
{
    // Held inside the window system's 16-bit range, as the form's place is.
    constexpr int kLimit = 32767;
    const QPoint place = formPlace + area.topLeft();
    // Near the limit a round trip through formPlaceOf does not return the same place.
    return {std::clamp(place.x(), -kLimit, kLimit), std::clamp(place.y(), -kLimit, kLimit)};
}

QPoint formPlaceOf(QPoint windowPlace, const QRect& area)
{
    return windowPlace - area.topLeft();
}
