#include "prefs/balloonPlacement.h"

#include <algorithm>

BalloonPlacement placeBalloon(QSize body, QPoint spot, const QRect& screen, const StemShape& stem)
{
    BalloonPlacement placed;
    const int width = body.width();
    const int height = body.height() + stem.height;

    // The body hangs to the right of the spot; where that passes the screen's right edge it hangs
    // to the left instead, the stem moving to its right-hand side.
    int left = spot.x() - stem.inset;
    if (left + width - 1 > screen.right()) left = spot.x() - (width - 1 - stem.inset);
    // A balloon wider than the room on either side is pushed back onto the screen whole.
    left = std::min(left, screen.right() - width + 1);
    left = std::max(left, screen.left());

    // Below the spot, unless the screen ends there first.
    int top = spot.y();
    if (top + height - 1 > screen.bottom()) {
        top = spot.y() - height + 1;
        placed.stemBelow = true;
    }
    top = std::max(top, screen.top());

    // The tip stays over the spot, but never leaves the straight part of the body's edge.
    const int lowest = stem.halfBase + 4;
    const int highest = std::max(lowest, width - 1 - stem.halfBase - 4);
    placed.stemTipX = std::clamp(spot.x() - left, lowest, highest);
    placed.window = QRect(left, top, width, height);
    return placed;
}
