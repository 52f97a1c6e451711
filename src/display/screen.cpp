#include "display/screen.h"

#include "app/errorReport.h"
#include "app/globals.h"
#include "app/numberText.h"
#include "display/cfMain.h"
#include "display/cwPlanet.h"
#include "platform/Platform.h"

namespace {

constexpr const char* kUnit = "modScreen";
// Twips per pixel when the screen cannot tell its dots per inch: 96 dots per inch.
constexpr float kDefaultTwipsPerPixel = 15.0f;

float twipsPerPixel(int dotsPerInch)
{
    return dotsPerInch > 0 ? 72.0f / float(dotsPerInch) * 20.0f : kDefaultTwipsPerPixel;
}

} // namespace

float fTwipsPerPixelX()
{
    float value = kDefaultTwipsPerPixel;
    attempt({"fTwipsPerPixelX", kUnit}, [&] { value = twipsPerPixel(platform().logicalDpiX()); });
    return value;
}

float fTwipsPerPixelY()
{
    float value = kDefaultTwipsPerPixel;
    attempt({"fTwipsPerPixelY", kUnit}, [&] { value = twipsPerPixel(platform().logicalDpiY()); });
    return value;
}

void determineScreenDimensions()
{
    attempt({"determineScreenDimensions", kUnit}, [] {
        gblTwipsPerPixelX = toInt32(fTwipsPerPixelX());
        gblTwipsPerPixelY = toInt32(fTwipsPerPixelY());
        const QSize screen = platform().screenPixels();
        gblScreenHeightPixels = screen.height();
        gblScreenWidthPixels = screen.width();
        gblScreenHeightTwips = toInt32(double(gblScreenHeightPixels) * gblTwipsPerPixelY);
        gblScreenWidthTwips = toInt32(double(gblScreenWidthPixels) * gblTwipsPerPixelX);
        gblOldScreenHeightPixels = gblScreenHeightPixels;
        gblOldScreenWidthPixels = gblScreenWidthPixels;
    });
}

void mainScreen()
{
    attempt({"mainScreen", kUnit}, [] {
        cfMain* main = gblMainWindow.peek();
        cWidgetForm* form = main ? main->planetForm.get() : nullptr;
        if (!form) return;

        gblOrientation = gblScreenWidthPixels > gblScreenHeightPixels ? QStringLiteral("landscape")
                                                                      : QStringLiteral("portrait");
        if (gblOrientation == QLatin1String("landscape")) {
            if (gblWidgetLandscape == QLatin1String("1") && !gblLandscapeHoffset.isEmpty()) {
                form->setLeft(float(fVal(gblLandscapeHoffset)));
                form->setTop(float(fVal(gblLandscapeYoffset)));
            }
            if (gblAspectHidden == QLatin1String("2") && gblImageWidget) gblImageWidget->setOpacity(0);
        } else {
            if (gblWidgetPortrait == QLatin1String("1")) {
                form->setLeft(float(fVal(gblPortraitHoffset)));
                form->setTop(float(fVal(gblPortraitYoffset)));
            }
            if (gblAspectHidden == QLatin1String("1") && gblImageWidget) gblImageWidget->setOpacity(0);
        }

        // Pulled back onto the desktop. A desktop of several screens counts whole, so a widget
        // kept on a second screen stays there; with one screen these are its edges.
        const QRect desktop = platform().desktopArea();
        const float left = float(desktop.left());
        const float top = float(desktop.top());
        const float right = float(desktop.left()) + float(qMax(desktop.width(), gblScreenWidthPixels));
        const float bottom = float(desktop.top()) + float(qMax(desktop.height(), gblScreenHeightPixels));
        if (form->Left() < left) form->setLeft(left + 10);
        if (form->Top() < top) form->setTop(top);
        if (form->Left() > right - 50) form->setLeft(right - 150);
        if (form->Top() > bottom - 50) form->setTop(bottom - 150);
    });
}
