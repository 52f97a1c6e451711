#include "prefs/help/balloonPlacement.h"

#include <algorithm>

namespace {

struct Way {
    bool above;
    bool toTheLeft;
};

BalloonPlacement placeOneWay(QSize body, QPoint spot, const QRect& screen, const StemShape& stem,
                             Way way, int stemHeight)
{
    BalloonPlacement placed;
    const int width = body.width();
    const int height = body.height() + stemHeight;

    int left = way.toTheLeft ? spot.x() - (width - 1 - stem.inset) : spot.x() - stem.inset;
    // A balloon wider than the room on either side is pushed back onto the screen whole.
    left = std::min(left, screen.right() - width + 1);
    left = std::max(left, screen.left());
    int top = way.above ? spot.y() - height + 1 : spot.y();
    top = std::max(top, screen.top());

    // The tip stays over the spot, but never leaves the straight part of the body's edge.
    const int lowest = stem.halfBase + 4;
    const int highest = std::max(lowest, width - 1 - stem.halfBase - 4);
    placed.stemTipX = std::clamp(spot.x() - left, lowest, highest);
    placed.stemBelow = way.above;
    placed.stemHeight = stemHeight;
    placed.window = QRect(left, top, width, height);
    placed.body = QRect(left, way.above ? top : top + stemHeight, width, body.height());
    return placed;
}

// The stem's triangle leans from its tip towards the middle of the body (see the outline the
// balloon draws).
QRect stemArea(const BalloonPlacement& placed, const StemShape& stem)
{
    const int tip = placed.window.left() + placed.stemTipX;
    const int base = 2 * stem.halfBase;
    const bool leansRight = 2 * placed.stemTipX + 1 < placed.window.width();
    const int top = placed.stemBelow ? placed.body.bottom() + 1 : placed.window.top();
    return QRect(leansRight ? tip : tip - base, top, base + 1, placed.stemHeight);
}

// The first kept-clear area the balloon covers, or none.
const QRect* covered(const BalloonPlacement& placed, const StemShape& stem,
                     const QList<QRect>& keepClear)
{
    const QRect stemRect = stemArea(placed, stem);
    for (const QRect& area : keepClear)
        if (area.intersects(placed.body) || (stemRect.isValid() && area.intersects(stemRect)))
            return &area;
    return nullptr;
}

} // namespace

BalloonPlacement placeBalloon(QSize body, QPoint spot, const QRect& screen, const StemShape& stem,
                              const QList<QRect>& keepClear)
{
    // The body hangs to the right of the spot; where that passes the screen's right edge it hangs
    // to the left instead, the stem moving to its right-hand side. It hangs below the spot,
    // unless the screen ends there first.
    const int width = body.width();
    const int height = body.height() + stem.height;
    const bool left = spot.x() - stem.inset + width - 1 > screen.right();
    const bool above = spot.y() + height - 1 > screen.bottom();
    const Way ways[] = {{above, left}, {above, !left}, {!above, left}, {!above, !left}};

    const BalloonPlacement first = placeOneWay(body, spot, screen, stem, ways[0], stem.height);
    if (keepClear.isEmpty()) return first;
    for (const Way& way : ways) {
        // A way the screen has no room for would be pushed back over the spot.
        if (way.above ? spot.y() - height + 1 < screen.top()
                      : spot.y() + height - 1 > screen.bottom())
            continue;
        const BalloonPlacement placed = placeOneWay(body, spot, screen, stem, way, stem.height);
        if (!covered(placed, stem, keepClear)) return placed;
    }

    // A spot close above a kept-clear area, with others beside it: the body rises over the spot
    // until it clears them all, and the stem reaches down the rest of the way.
    for (const bool toTheLeft : {left, !left}) {
        int stemHeight = stem.height;
        for (int attempts = 0; attempts <= keepClear.size(); ++attempts) {
            if (spot.y() - body.height() - stemHeight + 1 < screen.top()) break;
            const BalloonPlacement placed =
                placeOneWay(body, spot, screen, stem, {true, toTheLeft}, stemHeight);
            const QRect* area = covered(placed, stem, keepClear);
            if (!area) return placed;
            // Only an area the body stands in can be risen above; one the stem crosses stays.
            if (!area->intersects(placed.body)) break;
            stemHeight += placed.body.bottom() - area->top() + 1;
        }
    }
    return first;
}
