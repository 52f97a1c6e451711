/*
 * Builds the widget window on the first display, moves it to its stored place, and applies the
 * settings held in memory to the image widget and its form. adjustMainControls is the central
 * pass: it validates the inputs, then sets zoom, wheel direction, opacity, lock and taskbar, then
 * stacking, tooltips and hiding minutes, and calls the menu hook last. Most steps run under
 * attempt with a site named after their function. planetWindow and imageWidget raise ObjectNotSet
 * when the window or widget is missing; the local lookup returns null instead, so callers can skip
 * their work.
 */
#include "display/mainWindow.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "core/numberText.h"
#include "display/cfMain.h"
#include "display/cwPlanet.h"
#include "display/displayHooks.h"
#include "display/hidingTime.h"
#include "graphics/graphicsRoot.h"
#include "settings/settingsFile.h"
#include "settings/settingsKeys.h"

namespace {

constexpr ErrorUnit kUnit{"modMainWindow"};

// Null when gblMainWindow has nothing to peek at or its planetForm is empty.
ShapedForm* planetFormIfAny()
{
    cfMain* main = gblMainWindow.peek();
    return main ? main->planetForm.get() : nullptr;
}

} // namespace

void createFormOnCurrentDisplay()
{
    const ErrorSite site = kUnit.site("createFormOnCurrentDisplay");
    // The window first opens at the first display's top-left corner.
    const QPointF corner = New_c().displays().topLeftOf(1);
    attempt(site, [&] {
        gblMainWindow.get().InitAndShowAsFreeForm(toInt32(corner.x()), toInt32(corner.y()),
                                                  QStringLiteral("planet Widget"));
    });
}

void makeVisibleFormElements()
{
    const ErrorSite site = kUnit.site("makeVisibleFormElements");
    ShapedForm* form = planetFormIfAny();
    if (!form) return;
    // A stored number too large to hold is reported, and the window shows where it is.
    attempt(site, [&] {
        // Two separate attempts: a failed X reading still lets Y be read, and the form is shown
        // either way.
        form->setLeft(float(fVal(
            fGetINISetting(gblSettingsSection, QStringLiteral("maximiseFormX"), gblSettingsFile))));
    });
    attempt(site, [&] {
        form->setTop(float(fVal(
            fGetINISetting(gblSettingsSection, QStringLiteral("maximiseFormY"), gblSettingsFile))));
    });
    // Shown even when both readings failed, at the place the form already had.
    form->showAndRepaint();
}

ShapedForm& planetWindow()
{
    ShapedForm* form = planetFormIfAny();
    // Raises the header's error 91 rather than returning a reference to nothing.
    if (!form) throw RuntimeError(Err::ObjectNotSet);
    return *form;
}

cwPlanet& imageWidget()
{
    if (!gblImageWidget) throw RuntimeError(Err::ObjectNotSet);
    return *gblImageWidget;
}

void adjustMainControls()
{
    attempt(kUnit.site("adjustMainControls"), [] {
        // Runs before any setting below is read.
        validateInputs();
        cwPlanet& planet = imageWidget();
        // gblGaugeSize is a percent: "80" gives zoom 0.8.
        planet.setZoom(fVal(gblGaugeSize) / 100.0);
        // Only "0" selects "up"; any other text, the empty text included, selects "down".
        planet.setZoomDirection(gblScrollWheelDirection == QLatin1String("0")
                                    ? QStringLiteral("up")
                                    : QStringLiteral("down"));
        // While the picture is hidden its opacity is left alone, so this pass does not bring it
        // back; when it is shown, "75" gives 0.75, and the refresh repaints it, since the opacity
        // alone paints nothing.
        if (!planet.Hidden()) {
            planet.setOpacity(fVal(gblOpacity) / 100.0);
            planet.widget().refresh();
        }
        // Any text other than "0", the empty text included, turns on the lock, and likewise the
        // taskbar below.
        planet.setLocked(gblPreventDragging != QLatin1String("0"));
        if (ShapedForm* form = planetFormIfAny())
            form->setTaskbar(gblShowTaskbar != QLatin1String("0"));
        setWindowZordering();
        setMainTooltips();
        setHidingTime();
        // An empty hook is skipped.
        if (displayHooks().adjustMenu) displayHooks().adjustMenu();
    });
}

void setWindowZordering()
{
    attempt(kUnit.site("setWindowZordering"), [] {
        ShapedForm* form = planetFormIfAny();
        if (!form) return;
        // "0" below, "1" among, "2" above the other windows; any other value changes nothing.
        // The window is made before the settings are completed with their defaults: with no
        // level stored it takes the default level at once, never "below" for a moment.
        const QString stored = gblWindowLevel.isEmpty()
                                   ? QString::fromLatin1(settingKey("windowLevel").defaultValue)
                                   : gblWindowLevel;
        // The comparison is exact: a level of 1.5 matches none of the three and leaves the
        // stacking as it was.
        const double level = fVal(stored);
        if (level == 0.0) form->setStacking(Stacking::Bottom);
        else if (level == 1.0) form->setStacking(Stacking::Normal);
        else if (level == 2.0) form->setStacking(Stacking::Top);
    });
}

void setMainTooltips()
{
    // Without an image widget only the tooltip presenter's font is updated.
    if (gblImageWidget)
        gblImageWidget->widget().toolTip =
            gblEnableTooltips == QLatin1String("1")
                ? QStringLiteral("Use CTRL+mouse scrollwheel up/down to resize.")
                : QString();
    // The tooltip font follows the preference font whether or not tooltips are on.
    ChangeToolTipWidgetDefaultSettings(Cairo().toolTips().widget());
}

void ChangeToolTipWidgetDefaultSettings(WidgetSurface& widget)
{
    attempt(kUnit.site("ChangeToolTipWidgetDefaultSettings"), [&] {
        // Both assignments share one attempt: if the size cannot be converted, the name has
        // already been set.
        widget.fontName = gblPrefsFont;
        widget.fontSize = toSingle(gblPrefsFontSize);
    });
}
