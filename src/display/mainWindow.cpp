#include "display/mainWindow.h"

#include "app/errorReport.h"
#include "app/globals.h"
#include "app/modMain.h"
#include "app/numberText.h"
#include "display/cfMain.h"
#include "display/cwPlanet.h"
#include "graphics/cCairo.h"
#include "menu/menuForm.h"
#include "settings/settingsFile.h"
#include "settings/settingsKeys.h"

namespace {

constexpr const char* kUnit = "modMainWindow";

cWidgetForm* planetWindow()
{
    cfMain* main = gblMainWindow.peek();
    return main ? main->planetForm.get() : nullptr;
}

} // namespace

void createFormOnCurrentDisplay()
{
    const ErrorSite site{"createFormOnCurrentDisplay", kUnit};
    QPointF corner;
    attempt(site, [&] { corner = New_c().Displays().Item(1); });
    attempt(site, [&] {
        gblMainWindow.get().InitAndShowAsFreeForm(toInt32(corner.x()), toInt32(corner.y()),
                                                  QStringLiteral("planet Widget"));
    });
}

void makeVisibleFormElements()
{
    const ErrorSite site{"makeVisibleFormElements", kUnit};
    cWidgetForm* form = planetWindow();
    if (!form) return;
    attempt(site, [&] {
        form->setLeft(float(fVal(fGetINISetting(gblSettingsSection, QStringLiteral("maximiseFormX"),
                                                gblSettingsFile))));
    });
    attempt(site, [&] {
        form->setTop(float(fVal(fGetINISetting(gblSettingsSection, QStringLiteral("maximiseFormY"),
                                               gblSettingsFile))));
    });
    attempt(site, [&] { form->ShowAndRepaint(); });
}

void adjustMainControls()
{
    attempt({"adjustMainControls", kUnit}, [] {
        validateInputs();
        if (!gblImageWidget) throw RuntimeError(Err::ObjectNotSet);
        cwPlanet& planet = *gblImageWidget;
        planet.setZoom(fVal(gblGaugeSize) / 100.0);
        planet.setZoomDirection(gblScrollWheelDirection == QLatin1String("0") ? QStringLiteral("up")
                                                                               : QStringLiteral("down"));
        if (!planet.Hidden()) {
            planet.setOpacity(fVal(gblOpacity) / 100.0);
            planet.Widget().Refresh();
        }
        menuForm& menu = gblMenuForm.get();
        const bool functionsOn = gblGaugeFunctions == QLatin1String("1");
        menu.mnuSwitchOff->setChecked(!functionsOn);
        menu.mnuTurnFunctionsOn->setChecked(functionsOn);
        if (gblDebug != QLatin1String("1") || gblDefaultEditor.isEmpty()) {
            menu.mnuEditWidget->setVisible(false);
        } else {
            menu.mnuEditWidget->setText(QStringLiteral("Edit Widget using ") + gblDefaultEditor);
            menu.mnuEditWidget->setVisible(true);
        }
        const bool locked = gblPreventDragging != QLatin1String("0");
        menu.mnuLockWidget->setChecked(locked);
        planet.setLocked(locked);
        if (cWidgetForm* form = planetWindow())
            form->setTaskbar(gblShowTaskbar != QLatin1String("0"));
        setWindowZordering();
        setMainTooltips();
        setHidingTime();
        if (gblHidingMinutes > 0)
            menu.mnuHideWidget->setText(QStringLiteral("Hide Widget for ") +
                                        QString::number(gblHidingMinutes) + QStringLiteral(" min."));
    });
}

void setWindowZordering()
{
    attempt({"setWindowZordering", kUnit}, [] {
        cWidgetForm* form = planetWindow();
        if (!form) return;
        const double level = fVal(gblWindowLevel);
        if (level == 0.0 || level == 1.0 || level == 2.0) form->setZOrder(int(level));
    });
}

void setMainTooltips()
{
    attempt({"setMainTooltips", kUnit}, [] {
        if (gblImageWidget)
            gblImageWidget->Widget().ToolTip =
                gblEnableTooltips == QLatin1String("1")
                    ? QStringLiteral("Use CTRL+mouse scrollwheel up/down to resize.")
                    : QString();
        ChangeToolTipWidgetDefaultSettings(Cairo().ToolTipPresenter().Widget());
    });
}

void ChangeToolTipWidgetDefaultSettings(cWidgetBase& widget)
{
    attempt({"ChangeToolTipWidgetDefaultSettings", kUnit}, [&] {
        widget.FontName = gblPrefsFont;
        widget.FontSize = toSingle(gblPrefsFontSize);
    });
}
