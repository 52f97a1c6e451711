/*
 * Tests frmTimer's three timers through the program's globals: their intervals at start-up, and
 * the reveal of a hidden widget after the hiding time, counted in reveal-timer ticks. They also
 * cover the rotation timer following the screen between landscape and portrait, and the settings
 * timer acting on an unhide request in the settings file. Each test starts from a settings text
 * with startWith and calls the timer handlers directly instead of waiting for them.
 */
#include "app/frmTimer.h"
#include "core/globals.h"
#include "display/cwPlanet.h"
#include "graphics/shapedForm.h"
#include "menu/menuForm.h"
#include "prefs/window/prefsWindowState.h"
#include "settings/settingsFile.h"
#include "testSupport.h"

#include <QProcess>

namespace {

class Timers : public ZavoziTest {
protected:
    frmTimer& timers() { return gblFrmTimer.get(); }
};

TEST_F(Timers, ArmedAtStartUp)
{
    startWith("");
    EXPECT_EQ(timers().revealWidgetTimer.interval(), 5000);
    EXPECT_EQ(timers().rotationTimer.interval(), 2500);
    EXPECT_EQ(timers().settingsTimer.interval(), 6000);
    EXPECT_FALSE(timers().revealWidgetTimer.isActive());
    // Only the rotation and settings timers run from the start; the reveal timer stays off until
    // the widget is hidden.
    EXPECT_TRUE(timers().rotationTimer.isActive());
    EXPECT_TRUE(timers().settingsTimer.isActive());
}

TEST_F(Timers, RevealComesAfterTheHidingTime)
{
    const struct {
        const char* hidingTime;
        int ticks;
    } cases[] = {{"0", 12}, {"1", 60}, {"5", 720}, {"9", 1}, {"", 12}};
    for (const auto& c : cases) {
        startWith("hidingTime=" + QByteArray(c.hidingTime) + "\r\n");
        gblMenuForm->mnuHideWidget->trigger();
        // ticks - 1 calls leave the widget hidden; the next call reveals it.
        for (int tick = 1; tick < c.ticks; ++tick) timers().revealWidgetTimer_Timer();
        EXPECT_TRUE(gblImageWidget->Hidden()) << "hidingTime=" << c.hidingTime;
        timers().revealWidgetTimer_Timer();
        EXPECT_FALSE(gblImageWidget->Hidden()) << "hidingTime=" << c.hidingTime;
        EXPECT_FALSE(timers().revealWidgetTimer.isActive());
        EXPECT_EQ(stored("widgetHidden"), "0");
        // The tick count is back at 0 after the reveal, so the next hiding counts from the start.
        EXPECT_EQ(gblRevealTickCount, 0);
        unloadEverything();
    }
}

TEST_F(Timers, AnEarlyRevealLeavesItsCount)
{
    startWith("hidingTime=0\r\nopacity=60\r\n");
    gblMenuForm->mnuHideWidget->trigger();
    for (int tick = 0; tick < 5; ++tick) timers().revealWidgetTimer_Timer();
    // opacity=60 in the settings gives an opacity of 0.6.
    gblImageWidget->setHidden(false); // revealed another way
    EXPECT_DOUBLE_EQ(gblImageWidget->opacity(), 0.6);

    // The 5 ticks from the first hiding stay counted, so the second hiding reveals after 7 more.
    gblMenuForm->mnuHideWidget->trigger();
    for (int tick = 0; tick < 6; ++tick) timers().revealWidgetTimer_Timer();
    EXPECT_TRUE(gblImageWidget->Hidden());
    timers().revealWidgetTimer_Timer(); // 5 + 7 = 12
    EXPECT_FALSE(gblImageWidget->Hidden());
}

TEST_F(Timers, ScreenTurnedToPortraitIsFollowed)
{
    startWith("maximiseFormX=1500\r\nmaximiseFormY=300\r\naspectHidden=1\r\n");
    timers().rotationTimer_Timer();
    EXPECT_EQ(planetWindow().left(), 1500) << "nothing changed: nothing moves";
    EXPECT_GT(gblImageWidget->opacity(), 0.0);

    // In portrait the window moves to 150 from the right edge, 1080 - 150 = 930, and
    // aspectHidden=1 sets the opacity to 0.
    fake().screen = QSize(1080, 1920);
    timers().rotationTimer_Timer();
    EXPECT_EQ(gblOrientation, "portrait");
    EXPECT_EQ(planetWindow().left(), 1080 - 150);
    EXPECT_EQ(gblImageWidget->opacity(), 0.0) << "hidden in portrait";
    EXPECT_EQ(gblOldScreenWidthPixels, 1080);
    EXPECT_EQ(gblScreenWidthTwips, 28800) << "twips keep their start-up values";

    // Turning back to landscape updates the orientation but leaves the opacity at 0.
    fake().screen = QSize(1920, 1080);
    timers().rotationTimer_Timer();
    EXPECT_EQ(gblOrientation, "landscape");
    EXPECT_EQ(gblImageWidget->opacity(), 0.0) << "placement never raises the opacity again";
}

TEST_F(Timers, RevealRequestFromASecondCopy)
{
    startWith("hidingTime=0\r\n");
    gblMenuForm->mnuHideWidget->trigger();
    timers().settingsTimer_Timer();
    EXPECT_TRUE(gblImageWidget->Hidden()) << "no request yet";

    // A real second copy started with "unhide" against the same settings file.
    QProcess copy;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // XDG_CONFIG_HOME points the second copy at the test's settings file, and the offscreen
    // platform lets it run without a display.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    copy.setProcessEnvironment(environment);
    copy.start(QStringLiteral(ZAVOZI_EXECUTABLE), {QStringLiteral("unhide")});
    ASSERT_TRUE(copy.waitForFinished(60000)) << "the second copy ends by itself";
    EXPECT_EQ(stored("unhide"), "true");

    // The request reveals as the reveal timer does: nothing is left hidden to come back later.
    timers().settingsTimer_Timer();
    EXPECT_FALSE(gblImageWidget->Hidden());
    EXPECT_FALSE(readSettings().contains("unhide"));
    EXPECT_FALSE(timers().revealWidgetTimer.isActive());
    EXPECT_EQ(gblWidgetHidden, "0");
    EXPECT_EQ(stored("widgetHidden"), "0");
}

TEST_F(Timers, ARevealedWidgetStaysShownWhenThePreferencesOpen)
{
    startWith("hidingTime=5\r\n");
    gblMenuForm->mnuHideWidget->trigger();
    ASSERT_TRUE(gblImageWidget->Hidden());
    // The request is written directly here, without a second process; the settings timer then
    // reveals the widget as it does for a request from a second copy.
    sPutINISetting(gblSettingsSection, QStringLiteral("unhide"), QStringLiteral("true"),
                   gblSettingsFile);

    timers().settingsTimer_Timer();
    ASSERT_FALSE(gblImageWidget->Hidden());

    // Opening the preferences after the reveal leaves the widget shown, the reveal timer off, and
    // widgetHidden stored as "0".
    makeProgramPreferencesAvailable();
    settle();
    EXPECT_FALSE(gblImageWidget->Hidden()) << "opening the preferences hides it again";
    EXPECT_FALSE(timers().revealWidgetTimer.isActive());
    EXPECT_EQ(stored("widgetHidden"), "0");
}

} // namespace
