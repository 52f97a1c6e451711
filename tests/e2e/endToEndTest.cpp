// The real program on a virtual X display: where it puts the picture, what shows around it, what
// it writes to the settings file, and a second copy started with "unhide".

#include "endToEnd.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

namespace {

<<<<<<< HEAD
constexpr QRgb kBackdrop = 0xFF808080;

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            GTEST_SKIP() << "Xvfb is not installed: the end-to-end tests need a virtual X display";
        ASSERT_TRUE(mTemp.isValid());
        mXvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                             QStringLiteral("-screen"), QStringLiteral("0"),
                                             QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                             QStringLiteral("tcp")});
        ASSERT_TRUE(mXvfb.waitForReadyRead(20000)) << "Xvfb did not start";
        mDisplay = QLatin1Char(':') + QString::fromLatin1(mXvfb.readAllStandardOutput()).trimmed();

        mEnvironment = QProcessEnvironment::systemEnvironment();
        mEnvironment.insert(QStringLiteral("DISPLAY"), mDisplay);
        mEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        mEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), mTemp.path());
        mEnvironment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        mEnvironment.remove(QStringLiteral("WAYLAND_DISPLAY"));

        mGrabber.setProcessEnvironment(mEnvironment);
        mGrabber.start(QStringLiteral(ZAVOZI_SCREEN_GRABBER), QStringList());
        ASSERT_TRUE(waitForLine(mGrabber, "ready"));
    }

    void TearDown() override
    {
        for (QProcess* process : {&mSecond, &mWidget, &mGrabber, &mXvfb}) {
            if (process->state() == QProcess::NotRunning) continue;
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    static bool waitForLine(QProcess& process, const char* text)
    {
        QElapsedTimer waited;
        waited.start();
        QByteArray seen;
        while (waited.elapsed() < 30000) {
            if (!process.waitForReadyRead(1000) && process.state() == QProcess::NotRunning) break;
            seen += process.readAllStandardOutput();
            if (seen.contains(text)) return true;
        }
        return false;
    }

    QString settingsPath() const { return mTemp.path() + QStringLiteral("/Zavozi/settings.ini"); }

    void writeSettings(const QByteArray& bytes)
    {
        QDir().mkpath(mTemp.path() + QStringLiteral("/Zavozi"));
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    std::optional<QByteArray> stored(const char* key) const
    {
        QFile file(settingsPath());
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        return iniLookup(file.readAll(), "Software\\Zavozi", key);
    }

    void startWidget(QProcess& process, const QStringList& arguments = {})
    {
        process.setProcessEnvironment(mEnvironment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(ZAVOZI_EXECUTABLE), arguments);
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    QImage screenshot(const QString& name)
    {
        const QString path = mTemp.path() + QLatin1Char('/') + name;
        mGrabber.write(("grab " + path + "\n").toLocal8Bit());
        EXPECT_TRUE(waitForLine(mGrabber, "done"));
        QImage image(path);
        saveSnapshot(image, name);
        return image.convertToFormat(QImage::Format_RGB32);
    }

    // Waits until the settings file says what the program should have written.
    bool waitForSetting(const char* key, const std::optional<QByteArray>& value, int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMs) {
            if (stored(key) == value) return true;
            QThread::msleep(100);
        }
        return false;
    }

    // Runs an X client on the virtual display to its end; false when it failed.
    bool runOnDisplay(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.setProcessEnvironment(mEnvironment);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program, arguments);
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    // Takes screenshots until one passes the check or the time is up; the last one is returned.
    QImage screenshotUntil(const QString& name, const std::function<bool(const QImage&)>& check,
                           int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        QImage shot = screenshot(name);
        while (!check(shot) && waited.elapsed() < timeoutMs) {
            QThread::msleep(100);
            shot = screenshot(name);
        }
        return shot;
    }

    QTemporaryDir mTemp;
    QProcess mXvfb, mGrabber, mWidget, mSecond;
    QString mDisplay;
    QProcessEnvironment mEnvironment;
};

=======
>>>>>>> linux-desktop
TEST_F(EndToEnd, PictureStandsAtItsStoredPlaceWithNothingAroundIt)
{
    writeSettings("[Software\\Zavozi]\r\nmaximiseFormX=400\r\nmaximiseFormY=300\r\ngaugeSize=40\r\n");
    startWidget(mWidget);
    // A first run records itself, which also tells that start-up has finished.
    ASSERT_TRUE(waitForSetting("firstTimeRun", QByteArray("false"), 30000));
    QThread::msleep(500);

    const QImage shot = screenshot(QStringLiteral("widget.png"));
    ASSERT_EQ(shot.size(), QSize(1280, 1024));
    // Zoom 0.4: the picture is a 228 px square from (406, 310.8); its centre is the planet.
    EXPECT_NE(shot.pixel(520, 425), kBackdrop) << "the planet is at the stored place";
    EXPECT_EQ(shot.pixel(402, 302), kBackdrop) << "before the picture's corner";
    EXPECT_EQ(shot.pixel(1000, 900), kBackdrop) << "inside the window, past the picture: no black square";
    EXPECT_EQ(shot.pixel(300, 425), kBackdrop) << "left of the window";

    // No taskbar button: window managers that ignore the utility type still read the state.
    if (!QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) {
        QProcess xprop;
        xprop.setProcessEnvironment(mEnvironment);
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-name"), QStringLiteral("planet Widget"),
                                              QStringLiteral("_NET_WM_STATE")});
        ASSERT_TRUE(xprop.waitForFinished(10000));
        EXPECT_TRUE(xprop.readAllStandardOutput().contains("_NET_WM_STATE_SKIP_TASKBAR"));
    }
}

TEST_F(EndToEnd, SecondCopyWithUnhideEndsAndTheFirstDeletesTheRequest)
{
    writeSettings("[Software\\Zavozi]\r\nfirstTimeRun=false\r\nmaximiseFormX=100\r\nmaximiseFormY=100\r\n");
    startWidget(mWidget);
    QThread::msleep(1500);

    startWidget(mSecond, {QStringLiteral("unhide")});
    ASSERT_TRUE(mSecond.waitForFinished(30000)) << "the second copy ends by itself";
    EXPECT_EQ(mSecond.exitCode(), 0);
    EXPECT_EQ(stored("unhide"), QByteArray("true"));
    EXPECT_EQ(stored("maximiseFormX"), QByteArray("100")) << "it saved its own place on the way out";

    // The running copy reads the request at its next six-second tick and deletes it.
    EXPECT_TRUE(waitForSetting("unhide", std::nullopt, 9000));
    EXPECT_EQ(mWidget.state(), QProcess::Running);
}

TEST_F(EndToEnd, TurningTheScreenToPortraitHidesThePictureAtOnce)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty())
        GTEST_SKIP() << "xrandr is not installed: the screen cannot be turned";
    // Hidden in portrait; in portrait the window is locked at (100, 600).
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
    ASSERT_TRUE(runOnDisplay(QStringLiteral("xrandr"),
                             {QStringLiteral("--newmode"), mode, QStringLiteral("60"),
                              QStringLiteral("768"), QStringLiteral("800"), QStringLiteral("900"),
                              QStringLiteral("1000"), QStringLiteral("1024"), QStringLiteral("1030"),
                              QStringLiteral("1040"), QStringLiteral("1050")}));
    ASSERT_TRUE(runOnDisplay(QStringLiteral("xrandr"),
                             {QStringLiteral("--addmode"), QStringLiteral("screen"), mode}));
    QElapsedTimer turned;
    turned.start();
    ASSERT_TRUE(runOnDisplay(QStringLiteral("xrandr"), {QStringLiteral("--output"),
                                                         QStringLiteral("screen"),
                                                         QStringLiteral("--mode"), mode}));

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
        xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-name"), QStringLiteral("planet Widget")});
        ASSERT_TRUE(xwininfo.waitForFinished(10000));
        const QByteArray info = xwininfo.readAllStandardOutput();
        EXPECT_TRUE(info.contains("Absolute upper-left X:  100") &&
                    info.contains("Absolute upper-left Y:  600"))
            << "moved to the portrait lock:\n" << info.toStdString();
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
        if (c.display) environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        QProcess widget;
        widget.setProcessEnvironment(environment);
        widget.start(QStringLiteral(ZAVOZI_EXECUTABLE), c.arguments);
        ASSERT_TRUE(widget.waitForFinished(20000)) << c.name;
        EXPECT_EQ(widget.exitStatus(), QProcess::NormalExit) << c.name;
        EXPECT_EQ(widget.exitCode(), 1) << c.name;
        EXPECT_EQ(QString::fromLocal8Bit(widget.readAllStandardError()).trimmed(),
                  QStringLiteral("Zavozi needs a graphical X11 display: ") + QString::fromLatin1(c.reason))
            << c.name;
        EXPECT_FALSE(QDir(config.path() + QStringLiteral("/Zavozi")).exists()) << c.name;
    }
}

} // namespace
