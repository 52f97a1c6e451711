#include "app/frmTimer.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "display/cwPlanet.h"
#include "display/screen.h"
#include "platform/platform.h"
#include "settings/settingsFile.h"
#include "settings/settingWatch.h"

FormSlot<frmTimer> gblFrmTimer;

namespace {

ErrorSite site(const char* routine)
{
    return {routine, "frmTimer", UnitKind::Form};
}

constexpr int kTicksPerMinute = 12; // five-second ticks

} // namespace

frmTimer::frmTimer()
{
    setObjectName(QStringLiteral("frmTimer"));
    revealWidgetTimer.setInterval(5000);
    rotationTimer.setInterval(2500);
    settingsTimer.setInterval(6000);
    connect(&revealWidgetTimer, &QTimer::timeout, this, &frmTimer::revealWidgetTimer_Timer);
    connect(&rotationTimer, &QTimer::timeout, this, &frmTimer::rotationTimer_Timer);
    connect(&settingsTimer, &QTimer::timeout, this, &frmTimer::settingsTimer_Timer);
}

void frmTimer::revealWidgetTimer_Timer()
{
    const ErrorSite here = site("revealWidgetTimer_Timer");
    attempt(here, [] { gblRevealTickCount = qint16(gblRevealTickCount + 1); });
    bool due = false;
    attempt(here, [&] { due = gblRevealTickCount >= gblHidingMinutes * kTicksPerMinute; });
    if (!due) return;
    attempt(here, [] { gblRevealTickCount = 0; });
    attempt(here, [] {
        if (gblImageWidget) gblImageWidget->setHidden(false);
    });
    attempt(here, [this] { revealWidgetTimer.stop(); });
    attempt(here, [] {
        gblWidgetHidden = QStringLiteral("0");
        sPutINISetting(gblSettingsSection, QStringLiteral("widgetHidden"), gblWidgetHidden,
                       gblSettingsFile);
    });
}

void frmTimer::rotationTimer_Timer()
{
    const ErrorSite here = site("rotationTimer_Timer");
    attempt(here, [] {
        const QSize screen = platform().screenPixels();
        gblScreenHeightPixels = screen.height();
        gblScreenWidthPixels = screen.width();
    });
    bool changed = false;
    attempt(here, [&] {
        changed = gblScreenHeightPixels != gblOldScreenHeightPixels ||
                  gblScreenWidthPixels != gblOldScreenWidthPixels;
    });
    if (!changed) return;
    attempt(here, [] { mainScreen(); });
    attempt(here, [] {
        gblOldScreenHeightPixels = gblScreenHeightPixels;
        gblOldScreenWidthPixels = gblScreenWidthPixels;
    });
}

void frmTimer::settingsTimer_Timer()
{
    const ErrorSite here = site("settingsTimer_Timer");
    attempt(here, [] {
        // Read again only after the file changed: this runs for as long as the widget does.
        static SettingWatch unhideRequest;
        gblUnhide = unhideRequest.value(gblSettingsSection, QStringLiteral("unhide"), gblSettingsFile);
    });
    if (gblUnhide != QLatin1String("true")) return;
    attempt(here, [] {
        if (gblImageWidget) gblImageWidget->setHidden(false);
    });
    attempt(here, [] {
        sPutINISetting(gblSettingsSection, QStringLiteral("unhide"), std::nullopt, gblSettingsFile);
    });
}

void frmTimer::stopTimers()
{
    revealWidgetTimer.stop();
    rotationTimer.stop();
    settingsTimer.stop();
}
