#include "app/frmTimer.h"

#include "core/globals.h"
#include "display/cwPlanet.h"
#include "display/screen.h"
#include "display/widgetCommands.h"
#include "platform/platform.h"
#include "settings/settingsFile.h"

FormSlot<frmTimer> gblFrmTimer;

namespace {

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
    // A 16-bit count, as stored; it only runs while the widget is hidden.
    gblRevealTickCount = qint16(gblRevealTickCount + 1);
    if (gblRevealTickCount < gblHidingMinutes * kTicksPerMinute) return;
    gblRevealTickCount = 0;
    hideWidget(false);
}

void frmTimer::rotationTimer_Timer()
{
    const QSize screen = platform().screenPixels();
    gblScreenHeightPixels = screen.height();
    gblScreenWidthPixels = screen.width();
    if (gblScreenHeightPixels == gblOldScreenHeightPixels &&
        gblScreenWidthPixels == gblOldScreenWidthPixels)
        return;
    mainScreen();
    gblOldScreenHeightPixels = gblScreenHeightPixels;
    gblOldScreenWidthPixels = gblScreenWidthPixels;
}

void frmTimer::settingsTimer_Timer()
{
    // Read again only after the file changed: this runs for as long as the widget does.
    gblUnhide = revealRequest();
    if (gblUnhide != QLatin1String("true")) return;
    // The reveal the timer would make, done now: a request that only showed the picture would
    // leave the widget hidden in memory and in the file, and the next opening of the preferences
    // would hide it again.
    hideWidget(false);
    sPutINISetting(gblSettingsSection, QStringLiteral("unhide"), std::nullopt, gblSettingsFile);
}

void frmTimer::primeSettingsCheck()
{
    revealRequest();
}

QString frmTimer::revealRequest()
{
    return fGetINISettingWatched(gblSettingsSection, QStringLiteral("unhide"), gblSettingsFile);
}

void frmTimer::stopTimers()
{
    revealWidgetTimer.stop();
    rotationTimer.stop();
    settingsTimer.stop();
}
