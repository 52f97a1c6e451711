/*
 * Measures the primary screen into the globals and places the widget window for its orientation.
 * determineScreenDimensions fills in the twips factors, the pixel and twips sizes, and the old
 * pixel sizes. mainScreen then reads those pixel sizes to tell landscape from portrait, so the
 * measurement has to come first. mainScreen sets gblOrientation, makes the picture transparent
 * when the orientation hides it, and moves the form to the place placeOnScreen gives.
 */
#include "display/screen.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "core/numberText.h"
#include "display/cfMain.h"
#include "display/cwPlanet.h"
#include "display/placement.h"
#include "display/twips.h"
#include "platform/platform.h"

namespace {

constexpr ErrorUnit kUnit{"modScreen"};

} // namespace

float fTwipsPerPixelX()
{
    return twipsPerPixelFor(platform().logicalDpiX());
}

float fTwipsPerPixelY()
{
    return twipsPerPixelFor(platform().logicalDpiY());
}

void determineScreenDimensions()
{
    attempt(kUnit.site("determineScreenDimensions"), [] {
        // At 96 dpi the factor is 15.
        gblTwipsPerPixelX = toInt32(fTwipsPerPixelX());
        gblTwipsPerPixelY = toInt32(fTwipsPerPixelY());
        const QSize screen = platform().screenPixels();
        gblScreenHeightPixels = screen.height();
        gblScreenWidthPixels = screen.width();
        // A 1080-pixel height at 15 twips per pixel gives 16200 twips.
        gblScreenHeightTwips = toInt32(double(gblScreenHeightPixels) * gblTwipsPerPixelY);
        gblScreenWidthTwips = toInt32(double(gblScreenWidthPixels) * gblTwipsPerPixelX);
        // After a measurement the old and current sizes are equal.
        gblOldScreenHeightPixels = gblScreenHeightPixels;
        gblOldScreenWidthPixels = gblScreenWidthPixels;
    });
}

void mainScreen()
{
    // The stored offsets can be numbers too large to hold.
    attempt(kUnit.site("mainScreen"), [] {
        cfMain* main = gblMainWindow.peek();
        ShapedForm* form = main ? main->planetForm.get() : nullptr;
        if (!form) return;

        const PlacementSettings settings{
            gblWidgetLandscape, gblLandscapeHoffset, gblLandscapeYoffset, gblWidgetPortrait,
            gblPortraitHoffset, gblPortraitYoffset,  gblAspectHidden};
        // The form's float position is rounded to whole pixels before the edge checks.
        const Placement place = placeOnScreen(QPoint(qRound(form->left()), qRound(form->top())),
                                              QSize(gblScreenWidthPixels, gblScreenHeightPixels),
                                              platform().desktopArea(), settings);
        gblOrientation = place.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait");
        // The opacity is set to zero only when it is not zero already, so a repeated pass does not
        // repaint; leaving the hidden orientation does not restore the opacity here.
        if (place.hidden && gblImageWidget && gblImageWidget->opacity() != 0.0) {
            gblImageWidget->setOpacity(0);
            // The opacity alone paints nothing: without a paint the picture would stay on screen,
            // and keep catching clicks, until something else repaints the window.
            gblImageWidget->widget().refresh();
        }
        // The form is moved on every pass, even when its position is unchanged.
        form->move(float(place.position.x()), float(place.position.y()));
    });
}
