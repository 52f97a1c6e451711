/*
 * Gives each end-to-end test a virtual X display, a temporary folder for settings and cache, and a
 * running screenshot helper; tests then start the program with startWidget and watch it through
 * screenshots and the stored settings. SetUp starts Xvfb, reads the display number it prints, and
 * builds one environment that the helper, the program and any X client all share. The helper is
 * driven by text over its standard input and output: it prints "ready" once, then "done" after
 * each "grab <path>" request. TearDown stops the processes with the display server last, after
 * every client on it.
 */
#pragma once
// The end-to-end fixture: a virtual X display with a grey backdrop that takes screenshots, a
// fresh settings folder, and the real program started on it.

#include "settingsFolder.h"
#include "testSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <functional>

#include <optional>

namespace {

// Opaque mid grey. A screenshot pixel equal to it means the program drew nothing there.
constexpr QRgb kBackdrop = 0xFF808080;

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            GTEST_SKIP() << "Xvfb is not installed: the end-to-end tests need a virtual X display";
        ASSERT_TRUE(mTemp.isValid());
        mXvfb.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                     QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        // Because of -displayfd 1, Xvfb writes its display number to standard output once it is
        // ready to accept clients.
        ASSERT_TRUE(mXvfb.waitForReadyRead(20000)) << "Xvfb did not start";
        // For example, an output of "99\n" gives ":99".
        mDisplay = QLatin1Char(':') + QString::fromLatin1(mXvfb.readAllStandardOutput()).trimmed();

        mEnvironment = QProcessEnvironment::systemEnvironment();
        mEnvironment.insert(QStringLiteral("DISPLAY"), mDisplay);
        mEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // The config and cache folders point into the temporary folder, so each test starts with
        // only the settings it writes itself.
        mEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), mTemp.path());
        mEnvironment.insert(QStringLiteral("XDG_CACHE_HOME"),
                            mTemp.path() + QStringLiteral("/cache"));
        mEnvironment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        // Together with QT_QPA_PLATFORM=xcb, this keeps every client started here on the virtual
        // display.
        mEnvironment.remove(QStringLiteral("WAYLAND_DISPLAY"));

        mGrabber.setProcessEnvironment(mEnvironment);
        mGrabber.start(QStringLiteral(ZAVOZI_SCREEN_GRABBER), QStringList());
        ASSERT_TRUE(waitForLine(mGrabber, "ready"));
    }

    void TearDown() override
    {
        // Clients are stopped before the X server they use. Each process gets 5 s to end on
        // terminate before it is killed.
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
            // The loop gives up early only when the process has ended with nothing left to read.
            // Otherwise it polls in 1 s steps for up to 30 s.
            if (!process.waitForReadyRead(1000) && process.state() == QProcess::NotRunning) break;
            // Output is gathered across reads, so a word split between two reads still matches.
            // Whatever is read here is consumed for good.
            seen += process.readAllStandardOutput();
            if (seen.contains(text)) return true;
        }
        return false;
    }

    QString settingsPath() const { return settingsFileIn(mTemp.path()); }
    void writeSettings(const QByteArray& bytes) { writeSettingsIn(mTemp.path(), bytes); }
    std::optional<QByteArray> stored(const char* key) const { return storedIn(mTemp.path(), key); }

    void startWidget(QProcess& process, const QStringList& arguments = {},
                     const QString& program = QStringLiteral(ZAVOZI_EXECUTABLE))
    {
        process.setProcessEnvironment(mEnvironment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    QImage screenshot(const QString& name)
    {
        const QString path = mTemp.path() + QLatin1Char('/') + name;
        mGrabber.write(("grab " + path + "\n").toLocal8Bit());
        // This is an EXPECT, not an ASSERT: a missed "done" lets the test go on with a possibly
        // empty image.
        EXPECT_TRUE(waitForLine(mGrabber, "done"));
        QImage image(path);
        saveSnapshot(image, name);
        // RGB32 stores alpha as 0xFF, so pixel() can be compared directly with kBackdrop.
        return image.convertToFormat(QImage::Format_RGB32);
    }

    // Waits until the settings file says what the program should have written.
    bool waitForSetting(const char* key, const std::optional<QByteArray>& value, int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMs) {
            // A value of nullopt waits until the key is absent from the file.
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
        // Returns false on a 10 s timeout, a crash, or a nonzero exit code.
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    // Takes screenshots until one passes the check or the time is up; the last one is returned.
    QImage screenshotUntil(const QString& name, const std::function<bool(const QImage&)>& check,
                           int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        // At least one shot is always taken, even when timeoutMs is zero.
        QImage shot = screenshot(name);
        while (!check(shot) && waited.elapsed() < timeoutMs) {
            QThread::msleep(100);
            shot = screenshot(name);
        }
        return shot;
    }

    QTemporaryDir mTemp;
    // mSecond holds a second copy of the program; mWidget holds the first.
    QProcess mXvfb, mGrabber, mWidget, mSecond;
    QString mDisplay;
    QProcessEnvironment mEnvironment;
};

} // namespace
