// The real program on a virtual X display: where it puts the picture, what shows around it, what
// it writes to the settings file, and a second copy started with "unhide".

#include "settings/iniFile.h"
#include "testSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace {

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

    QTemporaryDir mTemp;
    QProcess mXvfb, mGrabber, mWidget, mSecond;
    QString mDisplay;
    QProcessEnvironment mEnvironment;
};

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

} // namespace

namespace {

// Runs xdotool on the virtual display to its end; false when it failed or found nothing.
bool xdotool(const QProcessEnvironment& environment, const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(15000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

} // namespace

TEST_F(EndToEnd, PreferencesOpenFromTheMenuSaveWithAltSAndCloseWithAltC)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is not installed: nothing can press the keys";
    writeSettings("[Software\\Zavozi]\r\nfirstTimeRun=false\r\nmaximiseFormX=400\r\nmaximiseFormY=300\r\n"
                  "gaugeSize=40\r\nformXPos=1500\r\nformYPos=1500\r\n");
    startWidget(mWidget);
    // Start-up has finished once the hidden preferences window chose its tab.
    ASSERT_TRUE(waitForSetting("lastSelectedTab", QByteArray("general"), 30000));
    QThread::msleep(500);

    ASSERT_TRUE(xdotool(mEnvironment, {"mousemove", "520", "425", "click", "3"}));
    QThread::msleep(500);
    // The first entry is About; Down twice passes the divider to "Widget Preferences".
    ASSERT_TRUE(xdotool(mEnvironment, {"key", "Down", "Down", "Return"}));
    ASSERT_TRUE(xdotool(mEnvironment, {"search", "--sync", "--onlyvisible", "--name", "Zavozi Preferences"}));
    QThread::msleep(500);
    screenshot(QStringLiteral("preferences.png"));

    EXPECT_EQ(stored("enableTooltips"), std::nullopt);
    ASSERT_TRUE(xdotool(mEnvironment, {"search", "--onlyvisible", "--name", "Zavozi Preferences", "windowfocus",
                                       "--sync", "key", "alt+s"}));
    EXPECT_TRUE(waitForSetting("enableTooltips", QByteArray("1"), 5000)) << "Save wrote the whole set";
    EXPECT_EQ(stored("gaugeSize"), QByteArray("40"));

    ASSERT_TRUE(xdotool(mEnvironment, {"search", "--onlyvisible", "--name", "Zavozi Preferences", "windowfocus",
                                       "--sync", "key", "alt+c"}));
    QThread::msleep(800);
    EXPECT_FALSE(xdotool(mEnvironment, {"search", "--onlyvisible", "--name", "Zavozi Preferences"}))
        << "the window closed";
    EXPECT_EQ(stored("formXPos"), QByteArray("1500"));
    EXPECT_EQ(mWidget.state(), QProcess::Running);
}
