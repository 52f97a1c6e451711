/*
 * Works out the widget window's position for the screen's orientation and keeps it on the desktop;
 * placeOnScreen only computes, and moves no window.
 */
#include "display/placement.h"

#include "core/numberText.h"
#include "graphics/shapedForm.h"

int positionFromText(const QString& text)
{
    return windowCoordinate(fVal(text));
}

Placement placeOnScreen(QPoint current, QSize screen, QRect desktop,
                        const PlacementSettings& settings)
{
    Placement result;
    result.position = current;
    // A square screen counts as portrait.
    result.landscape = screen.width() > screen.height();
    if (result.landscape) {
        // The landscape lock also needs a stored horizontal offset; the portrait lock has no such
        // check.
        if (settings.widgetLandscape == QLatin1String("1") && !settings.landscapeHoffset.isEmpty())
            result.position = {positionFromText(settings.landscapeHoffset),
                               positionFromText(settings.landscapeYoffset)};
        // "2" hides in landscape and "1" in portrait; any other value hides in neither.
        result.hidden = settings.aspectHidden == QLatin1String("2");
    } else {
        if (settings.widgetPortrait == QLatin1String("1"))
            result.position = {positionFromText(settings.portraitHoffset),
                               positionFromText(settings.portraitYoffset)};
        result.hidden = settings.aspectHidden == QLatin1String("1");
    }

    // A desktop of several screens counts whole, so a widget kept on a second screen stays there.
    const int left = desktop.left();
    const int top = desktop.top();
    // Right and bottom take the larger of desktop and screen. For example, with a 1920x1080
    // desktop at (0, 0), an x of 1900 is past 1870 and becomes 1770.
    const int right = desktop.left() + qMax(desktop.width(), screen.width());
    const int bottom = desktop.top() + qMax(desktop.height(), screen.height());
    QPoint& p = result.position;
    if (p.x() < left) p.setX(left + kLeftReturn);
    if (p.y() < top) p.setY(top);
    if (p.x() > right - kEdgeMargin) p.setX(right - kEdgeReturn);
    if (p.y() > bottom - kEdgeMargin) p.setY(bottom - kEdgeReturn);
    return result;
}
