// The real program on a virtual X display: where it puts the picture, what shows around it, what
// it writes to the settings file, and a second copy started with "unhide".

#include "endToEnd.h"
#include "settings/storage/fileStorage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <sys/stat.h>

namespace {

TEST_F(EndToEnd, PictureStandsAtItsStoredPlaceWithNothingAroundIt)
{
    writeSettings(
        "[Software\\Zavozi]\r\nmaximiseFormX=400\r\nmaximiseFormY=300\r\ngaugeSize=40\r\n");
    startWidget(mWidget);
    // A first run records itself, which also tells that start-up has finished.
    ASSERT_TRUE(waitForSetting("firstTimeRun", QByteArray("false"), 30000));
    QThread::msleep(500);

    const QImage shot = screenshot(QStringLiteral("widget.png"));
    ASSERT_EQ(shot.size(), QSize(1280, 1024));
    // Zoom 0.4: the picture is a 228 px square from (406, 310.8); its centre is the planet.
    EXPECT_NE(shot.pixel(520, 425), kBackdrop) << "the planet is at the stored place";
    EXPECT_EQ(shot.pixel(402, 302), kBackdrop) << "before the picture's corner";
    EXPECT_EQ(shot.pixel(1000, 900), kBackdrop)
        << "inside the window, past the picture: no black square";
    EXPECT_EQ(shot.pixel(300, 425), kBackdrop) << "left of the window";

    // No taskbar button: window managers that ignore the utility type still read the state.
    if (!QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) {
        QProcess xprop;
        xprop.setProcessEnvironment(mEnvironment);
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-name"), QStringLiteral("planet Widget"),
                     QStringLiteral("_NET_WM_STATE")});
        ASSERT_TRUE(xprop.waitForFinished(10000));
        EXPECT_TRUE(xprop.readAllStandardOutput().contains("_NET_WM_STATE_SKIP_TASKBAR"));
    }
}

TEST_F(EndToEnd, SecondCopyWithUnhideEndsAndTheFirstDeletesTheRequest)
{
    writeSettings(
        "[Software\\Zavozi]\r\nfirstTimeRun=false\r\nmaximiseFormX=100\r\nmaximiseFormY=100\r\n");
    startWidget(mWidget);
    QThread::msleep(1500);

    startWidget(mSecond, {QStringLiteral("unhide")});
    ASSERT_TRUE(mSecond.waitForFinished(30000)) << "the second copy ends by itself";
    EXPECT_EQ(mSecond.exitCode(), 0);
    EXPECT_EQ(stored("unhide"), QByteArray("true"));
    EXPECT_EQ(stored("maximiseFormX"), QByteArray("100"))
        << "it saved its own place on the way out";

    // The running copy reads the request at its next six-second tick and deletes it.
    EXPECT_TRUE(waitForSetting("unhide", std::nullopt, 9000));
    EXPECT_EQ(mWidget.state(), QProcess::Running);
}

// A FIFO where the planet's ready copy is kept (its open for reading would wait for a writer)
// is no copy: the widget starts and draws the planet from its picture, and a second copy started
// with "unhide" ends.
TEST_F(EndToEnd, AFifoInTheReadyCopysPlaceHoldsUpNeitherStartUpNorUnhide)
{
    const QString ready = mTemp.path() + QStringLiteral("/cache/Zavozi/planet.ready");
    const auto putFifo = [&] {
        QFile::remove(ready);
        QDir().mkpath(QFileInfo(ready).path());
        return ::mkfifo(QFile::encodeName(ready).constData(), 0600) == 0;
    };
    ASSERT_TRUE(putFifo());
    writeSettings(
        "[Software\\Zavozi]\r\nmaximiseFormX=400\r\nmaximiseFormY=300\r\ngaugeSize=40\r\n");
    startWidget(mWidget);
    ASSERT_TRUE(waitForSetting("firstTimeRun", QByteArray("false"), 30000)) << "start-up finished";
    const QImage shot = screenshotUntil(
        QStringLiteral("fifo.png"), [](const QImage& s) { return s.pixel(520, 425) != kBackdrop; },
        10000);
    EXPECT_NE(shot.pixel(520, 425), kBackdrop) << "the planet is drawn";

    // The widget may have kept a ready copy in the FIFO's place since; the second copy meets one.
    QFileInfo kept(ready);
    if (!kept.isSymLink() && kept.isFile()) {
        ASSERT_TRUE(putFifo());
    }
    startWidget(mSecond, {QStringLiteral("unhide")});
    EXPECT_TRUE(mSecond.waitForFinished(30000)) << "the second copy ends by itself";
    EXPECT_EQ(mSecond.exitCode(), 0);
    EXPECT_EQ(mWidget.state(), QProcess::Running);
}

TEST_F(EndToEnd, AnIdleWidgetLeavesTheSettingsFileAlone)
{
    writeSettings("[Software\\Zavozi]\r\nfirstTimeRun=false\r\nlastSelectedTab=general\r\n"
                  "maximiseFormX=400\r\nmaximiseFormY=300\r\ngaugeSize=40\r\n");
    startWidget(mWidget);
    // Once the picture is drawn start-up is over: its timers run, and the preferences window
    // has been loaded unseen and let go again.
    const QImage shot = screenshotUntil(
        QStringLiteral("idle.png"),
        [](const QImage& image) { return image.pixel(520, 425) != kBackdrop; }, 30000);
    ASSERT_NE(shot.pixel(520, 425), kBackdrop) << "the widget never showed";
    // What start-up writes once the picture is up (the hidden preferences window's keys) lands
    // within moments; on a busy machine, after the screenshot. Idle starts once the file has
    // stayed the same for a second and a half.
    FileStamp before, after;
    QElapsedTimer waited;
    waited.start();
    for (FileStamp last;;) {
        ASSERT_EQ(probeSettingsFile(settingsPath(), &before), FileKind::Regular);
        if (before == last) break;
        ASSERT_LT(waited.elapsed(), 20000) << "start-up kept writing the settings file";
        last = before;
        QThread::msleep(1500);
    }

    // Longer than the longest interval (the position timer's ten seconds), with a second to spare
    // for a busy machine.
    QThread::msleep(11000);
    ASSERT_EQ(mWidget.state(), QProcess::Running);
    ASSERT_EQ(probeSettingsFile(settingsPath(), &after), FileKind::Regular);
    EXPECT_EQ(after.inode, before.inode) << "the file was replaced";
    EXPECT_EQ(after.modifiedSeconds, before.modifiedSeconds);
    EXPECT_EQ(after.modifiedNanoseconds, before.modifiedNanoseconds);
    EXPECT_EQ(stored("formXPos"), std::nullopt) << "the hidden window stored a place";
}

TEST_F(EndToEnd, TurningTheScreenToPortraitHidesThePictureAtOnce)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty())
        GTEST_SKIP() << "xrandr is not installed: the screen cannot be turned";
    // Hidden in portrait; in portrait the widget is locked at (100, 600).
    writeSettings("[Software\\Zavozi]\r\nfirstTimeRun=false\r\nmaximiseFormX=400\r\n"
                  "maximiseFormY=300\r\ngaugeSize=40\r\naspectHidden=1\r\nwidgetPortrait=1\r\n"
                  "portraitHoffset=100\r\nportraitYoffset=600\r\n");
    startWidget(mWidget);
    // Zoom 0.4: the planet's centre is 120 px right of and 125 px below the window's corner.
    const QPoint landscapeCentre(520, 425), portraitCentre(220, 725);
    const QImage before = screenshotUntil(
        QStringLiteral("turn-before.png"),
        [&](const QImage& shot) { return shot.pixel(landscapeCentre) != kBackdrop; }, 30000);
    ASSERT_NE(before.pixel(landscapeCentre), kBackdrop) << "the planet shows at its stored place";

    // A portrait mode of the output Xvfb calls "screen", no larger than the screen it started
    // with, which is as large as this X server lets the screen become. The screenshot helper
    // stays connected, so the server keeps the new mode: with no client left it would reset.
    const QString mode = QStringLiteral("768x1024");
    ASSERT_TRUE(
        runOnDisplay(QStringLiteral("xrandr"),
                     {QStringLiteral("--newmode"), mode, QStringLiteral("60"),
                      QStringLiteral("768"), QStringLiteral("800"), QStringLiteral("900"),
                      QStringLiteral("1000"), QStringLiteral("1024"), QStringLiteral("1030"),
                      QStringLiteral("1040"), QStringLiteral("1050")}));
    ASSERT_TRUE(runOnDisplay(QStringLiteral("xrandr"),
                             {QStringLiteral("--addmode"), QStringLiteral("screen"), mode}));
    QElapsedTimer turned;
    turned.start();
    ASSERT_TRUE(runOnDisplay(
        QStringLiteral("xrandr"),
        {QStringLiteral("--output"), QStringLiteral("screen"), QStringLiteral("--mode"), mode}));

    // The widget looks at the screen every 2.5 seconds: it moves to its portrait place and the
    // picture goes, at the new place as at the old.
    const auto gone = [&](const QImage& shot) {
        return shot.size() == QSize(768, 1024) && shot.pixel(landscapeCentre) == kBackdrop &&
               shot.pixel(portraitCentre) == kBackdrop;
    };
    const QImage after = screenshotUntil(QStringLiteral("turn-after.png"), gone, 8000);
    EXPECT_TRUE(gone(after)) << "after " << turned.elapsed() << " ms the screen is "
                             << after.width() << "x" << after.height()
                             << " and the picture still shows";

    if (!QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty()) {
        QProcess xwininfo;
        xwininfo.setProcessEnvironment(mEnvironment);
        xwininfo.start(QStringLiteral("xwininfo"),
                       {QStringLiteral("-name"), QStringLiteral("planet Widget")});
        ASSERT_TRUE(xwininfo.waitForFinished(10000));
        const QByteArray info = xwininfo.readAllStandardOutput();
        // The window stands over the picture: at zoom 0.4 the picture's square starts 6 and
        // 10.8 pixels in from the form's place, and the window from the whole pixels there.
        EXPECT_TRUE(info.contains("Absolute upper-left X:  106") &&
                    info.contains("Absolute upper-left Y:  610") && info.contains("Width: 228") &&
                    info.contains("Height: 230"))
            << "moved to the portrait lock:\n"
            << info.toStdString();
    }
    EXPECT_EQ(mWidget.state(), QProcess::Running);
}

} // namespace

namespace {

// Without a display there is nothing to show: one sentence, status 1, no settings written.
TEST(WithoutADisplay, TheProgramSaysSoAndEnds)
{
    const struct {
        const char* name;
        const char* display; // nullptr: unset
        QStringList arguments;
        const char* reason;
    } cases[] = {
        {"no DISPLAY", nullptr, {}, "DISPLAY is not set"},
        {"no DISPLAY, unhide", nullptr, {QStringLiteral("unhide")}, "DISPLAY is not set"},
        {"nobody on the display", ":4097", {}, "no X server answers on display :4097"},
    };
    for (const auto& c : cases) {
        QTemporaryDir config;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        if (c.display)
            environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        QProcess widget;
        widget.setProcessEnvironment(environment);
        widget.start(QStringLiteral(ZAVOZI_EXECUTABLE), c.arguments);
        ASSERT_TRUE(widget.waitForFinished(20000)) << c.name;
        EXPECT_EQ(widget.exitStatus(), QProcess::NormalExit) << c.name;
        EXPECT_EQ(widget.exitCode(), 1) << c.name;
        EXPECT_EQ(QString::fromLocal8Bit(widget.readAllStandardError()).trimmed(),
                  QStringLiteral("Zavozi needs a graphical X11 display: ") +
                      QString::fromLatin1(c.reason))
            << c.name;
        EXPECT_FALSE(QDir(config.path() + QStringLiteral("/Zavozi")).exists()) << c.name;
    }
}

} // namespace

namespace {

// Runs xdotool on the virtual display to its end; false when it failed or found nothing. A search
// walks every window, and one destroyed under it (the preferences window is rebuilt at each
// opening) ends xdotool with BadWindow: that walk is run again.
bool xdotool(const QProcessEnvironment& environment, const QStringList& arguments)
{
    for (int attempt = 0;; ++attempt) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("xdotool"), arguments);
        const bool ended = process.waitForFinished(15000);
        const QByteArray errors = process.readAllStandardError();
        if (ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
            return true;
        if (!ended || attempt == 4 || !errors.contains("BadWindow")) {
            std::fputs(errors.constData(), stderr);
            return false;
        }
    }
}

} // namespace

TEST_F(EndToEnd, PreferencesOpenFromTheMenuSaveWithAltSAndCloseWithAltC)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is not installed: nothing can press the keys";
    writeSettings(
        "[Software\\Zavozi]\r\nfirstTimeRun=false\r\nmaximiseFormX=400\r\nmaximiseFormY=300\r\n"
        "gaugeSize=40\r\nformXPos=1500\r\nformYPos=1500\r\n");
    startWidget(mWidget);
    // Start-up has finished once loading the preferences window unseen chose its tab.
    ASSERT_TRUE(waitForSetting("lastSelectedTab", QByteArray("general"), 30000));
    QThread::msleep(500);

    ASSERT_TRUE(xdotool(mEnvironment, {"mousemove", "520", "425", "click", "3"}));
    QThread::msleep(500);
    // The first entry is About; Down twice passes the divider to "Widget Preferences".
    ASSERT_TRUE(xdotool(mEnvironment, {"key", "Down", "Down", "Return"}));
    ASSERT_TRUE(xdotool(mEnvironment,
                        {"search", "--sync", "--onlyvisible", "--name", "Zavozi Preferences"}));
    QThread::msleep(500);
    screenshot(QStringLiteral("preferences.png"));

    EXPECT_EQ(stored("enableTooltips"), std::nullopt);
    ASSERT_TRUE(xdotool(mEnvironment, {"search", "--onlyvisible", "--name", "Zavozi Preferences",
                                       "windowfocus", "--sync", "key", "alt+s"}));
    EXPECT_TRUE(waitForSetting("enableTooltips", QByteArray("1"), 5000))
        << "Save wrote the whole set";
    EXPECT_EQ(stored("gaugeSize"), QByteArray("40"));

    ASSERT_TRUE(xdotool(mEnvironment, {"search", "--onlyvisible", "--name", "Zavozi Preferences",
                                       "windowfocus", "--sync", "key", "alt+c"}));
    QThread::msleep(800);
    EXPECT_FALSE(xdotool(mEnvironment, {"search", "--onlyvisible", "--name", "Zavozi Preferences"}))
        << "the window closed";
    EXPECT_EQ(stored("formXPos"), QByteArray("1500"));
    EXPECT_EQ(mWidget.state(), QProcess::Running);
}

TEST_F(EndToEnd, SaveKeepsASizeAndAnUnlockMadeBeforeTheWindowOpenedAndALevelNoListShows)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is not installed: nothing can press the keys";
    writeSettings("[Software\\Zavozi]\r\nfirstTimeRun=false\r\nmaximiseFormX=400\r\n"
                  "maximiseFormY=300\r\ngaugeSize=40\r\npreventDragging=1\r\nwindowLevel=7\r\n"
                  "formXPos=1500\r\nformYPos=1500\r\n");
    startWidget(mWidget);
    // The level no list shows is reported each time the window loads, here hidden at start-up.
    const auto dismissReport = [this] {
        // Pressed on the focused box: a key sent to the box itself would outlive it.
        return xdotool(mEnvironment, {"search", "--sync", "--onlyvisible", "--name", "^Zavozi$",
                                      "windowfocus", "--sync"}) &&
               xdotool(mEnvironment, {"key", "Return"});
    };
    ASSERT_TRUE(dismissReport());
    ASSERT_TRUE(waitForSetting("lastSelectedTab", QByteArray("general"), 30000));
    QThread::msleep(500);

    // Ctrl + wheel over the picture, then "Lock Widget" (third from the bottom) to unlock it.
    ASSERT_TRUE(xdotool(mEnvironment, {"mousemove", "520", "425", "keydown", "ctrl", "click", "4",
                                       "click", "4", "keyup", "ctrl"}));
    QElapsedTimer waited;
    waited.start();
    while (stored("gaugeSize") == QByteArray("40") && waited.elapsed() < 5000) QThread::msleep(100);
    const std::optional<QByteArray> resized = stored("gaugeSize");
    ASSERT_NE(resized, QByteArray("40")) << "the wheel resized the widget";
    ASSERT_TRUE(xdotool(mEnvironment, {"mousemove", "520", "425", "click", "3"}));
    QThread::msleep(500);
    ASSERT_TRUE(xdotool(mEnvironment, {"key", "Up", "Up", "Up", "Return"}));
    ASSERT_TRUE(waitForSetting("preventDragging", QByteArray("0"), 5000));

    // The window opens for the first time now, and Save writes what it shows.
    ASSERT_TRUE(xdotool(mEnvironment, {"mousemove", "520", "425", "click", "3"}));
    QThread::msleep(500);
    ASSERT_TRUE(xdotool(mEnvironment, {"key", "Down", "Down", "Return"}));
    ASSERT_TRUE(dismissReport());
    ASSERT_TRUE(xdotool(mEnvironment,
                        {"search", "--sync", "--onlyvisible", "--name", "Zavozi Preferences"}));
    QThread::msleep(500);
    ASSERT_TRUE(xdotool(mEnvironment, {"search", "--onlyvisible", "--name", "Zavozi Preferences",
                                       "windowfocus", "--sync", "key", "alt+s"}));
    ASSERT_TRUE(waitForSetting("enableTooltips", QByteArray("1"), 5000)) << "Save wrote its set";
    EXPECT_EQ(stored("gaugeSize"), resized);
    EXPECT_EQ(stored("preventDragging"), QByteArray("0"));
    EXPECT_EQ(stored("windowLevel"), QByteArray("7"));
}

TEST_F(EndToEnd, TheKeyboardAloneOpensThePreferencesGoesThroughThePanelsAndCloses)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is not installed: nothing can press the keys";
    writeSettings(
        "[Software\\Zavozi]\r\nfirstTimeRun=false\r\nmaximiseFormX=400\r\nmaximiseFormY=300\r\n"
        "gaugeSize=40\r\nformXPos=1500\r\nformYPos=1500\r\nlastSelectedTab=general\r\n");
    startWidget(mWidget);
    ASSERT_TRUE(waitForSetting("lastSelectedTab", QByteArray("general"), 30000));
    QThread::msleep(500);

    // A click gives the widget the focus; from there on only keys. The menu opens over the
    // picture's middle, where "Widget Preferences" is two entries down.
    ASSERT_TRUE(xdotool(mEnvironment, {"mousemove", "520", "425", "click", "1"}));
    QThread::msleep(300);
    ASSERT_TRUE(xdotool(mEnvironment, {"key", "shift+F10"}));
    QThread::msleep(500);
    ASSERT_TRUE(xdotool(mEnvironment, {"key", "Down", "Down", "Return"}));
    ASSERT_TRUE(xdotool(mEnvironment,
                        {"search", "--sync", "--onlyvisible", "--name", "Zavozi Preferences"}));
    QThread::msleep(500);

    const QStringList focusThen = {"search",      "--onlyvisible", "--name", "Zavozi Preferences",
                                   "windowfocus", "--sync",        "key"};
    ASSERT_TRUE(xdotool(mEnvironment, focusThen + QStringList{"ctrl+Tab"}));
    EXPECT_TRUE(waitForSetting("lastSelectedTab", QByteArray("config"), 5000));
    ASSERT_TRUE(xdotool(mEnvironment, focusThen + QStringList{"ctrl+shift+Tab", "ctrl+shift+Tab"}));
    EXPECT_TRUE(waitForSetting("lastSelectedTab", QByteArray("about"), 5000)) << "round the end";
    // xdotool may report the window it pressed the key in gone.
    xdotool(mEnvironment, focusThen + QStringList{"Escape"});
    QThread::msleep(800);
    EXPECT_FALSE(xdotool(mEnvironment, {"search", "--onlyvisible", "--name", "Zavozi Preferences"}))
        << "Escape closed the window";
    EXPECT_EQ(mWidget.state(), QProcess::Running);
}
