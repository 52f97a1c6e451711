/*
 * A gtest fixture whose SetUp runs in a fixed order: it skips when a tool is missing, starts sway
 * under env -i with a config it writes, and waits for that config to leave the XWayland display
 * name in the runtime folder. It then reads the Wayland and IPC socket names from that folder.
 * Those names, plus the test's own config, cache and runtime folders, go into mEnvironment, which
 * the virtual pointer, swaymsg, grim and the widget are all started with. Tests drive input
 * through pointer() and cursorAt(), and poll with screenshotUntil(), waitFor() and stored().
 * TearDown stops the widget, then the pointer, then sway.
 */
#pragma once
// A headless sway session with XWayland for the end-to-end tests of the layer-shell desktop
// layer: the compositor runs as an unprivileged user (sway refuses root), a virtual pointer gives
// its seat a pointer the tests drive, grim takes the screenshots, and the real program runs in it
// with a settings folder of its own.

#include "settingsFolder.h"
#include "testSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <optional>

#include <pwd.h>
#include <unistd.h>

namespace {

class SwaySession : public ::testing::Test {
protected:
    // Used only when the test runs as root; it is created with useradd when id does not know it.
    static constexpr const char* kUser = "zavozi-sway";

    void SetUp() override
    {
        // A skip in SetUp skips the test body, but TearDown still runs and passes over the
        // processes that never started.
        for (const char* tool : {"sway", "grim", "Xwayland", "swaymsg", "xhost"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed: the Wayland session tests need sway, "
                             << "grim, XWayland and xhost";
        ASSERT_TRUE(mRuntime.isValid() && mTemp.isValid());
        // sway refuses to run as root: then it runs as a user of its own, made when missing.
        QStringList asUser;
        // id exits non-zero for an unknown user, so useradd runs only then; any failed run()
        // counts as a missing user.
        if (geteuid() == 0) {
            if (!run(QStringLiteral("id"), {QString::fromLatin1(kUser)}) &&
                !run(QStringLiteral("useradd"),
                     {QStringLiteral("--create-home"), QStringLiteral("--shell"),
                      QStringLiteral("/bin/sh"), QString::fromLatin1(kUser)}))
                GTEST_SKIP() << "no unprivileged user to run sway as (useradd failed)";
            // Lets sway, running as kUser, create its sockets and the display file in this folder.
            if (!run(QStringLiteral("chown"), {QString::fromLatin1(kUser), mRuntime.path()}))
                GTEST_SKIP() << "cannot hand sway a runtime folder";
            asUser = {QStringLiteral("runuser"), QStringLiteral("-u"), QString::fromLatin1(kUser),
                      QStringLiteral("--")};
        }
        // Owner-only access, set after the chown so that as root the owner is already the sway
        // user.
        QFile::setPermissions(mRuntime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // XWayland lets this process's user in; its display is written where the test finds it.
        const QString config = mRuntime.path() + QStringLiteral("/sway.conf");
        QFile file(config);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // One 1280x800 output at the origin, so at scale 1 layout points equal screenshot pixels.
        // The escaped dollars leave DISPLAY and XDG_RUNTIME_DIR to be expanded by the inner sh,
        // inside sway's environment.
        file.write("output HEADLESS-1 mode 1280x800 position 0 0\n"
                   "xwayland force\n"
                   "exec sh -c \"xhost +si:localuser:" +
                   QByteArray(getpwuid(geteuid())->pw_name) +
                   " >/dev/null; echo \\$DISPLAY > \\$XDG_RUNTIME_DIR/display\"\n");
        file.close();
        // Readable by others because sway may run as kUser while this process created the file.
        file.setPermissions(QFile::ReadOwner | QFile::ReadOther | QFile::ReadGroup);
        // Merged, so the log read on a failure below holds sway's stderr too.
        mSway.setProcessChannelMode(QProcess::MergedChannels);
        // Without root, env is the program. With root, runuser is the program, and the rest of
        // asUser (-u, the user, --) comes before env in the arguments.
        const QString launcher = asUser.isEmpty() ? QStringLiteral("env") : asUser.takeFirst();
        // env -i leaves sway only these variables: the headless backend, no input devices, and the
        // software pixman renderer.
        mSway.start(launcher,
                    asUser + QStringList{QStringLiteral("env"), QStringLiteral("-i"),
                                         QStringLiteral("PATH=/usr/bin:/bin"),
                                         QStringLiteral("HOME=") + mRuntime.path(),
                                         QStringLiteral("XDG_RUNTIME_DIR=") + mRuntime.path(),
                                         QStringLiteral("WLR_BACKENDS=headless"),
                                         QStringLiteral("WLR_LIBINPUT_NO_DEVICES=1"),
                                         QStringLiteral("WLR_RENDERER=pixman"),
                                         QStringLiteral("sway"), QStringLiteral("-c"), config});
        ASSERT_TRUE(mSway.waitForStarted(10000));
        if (!waitFor([&] { return QFile::exists(mRuntime.path() + QStringLiteral("/display")); },
                     30000)) {
            const QByteArray log = mSway.readAll();
            // Sway that has exited, or a log containing "Unable to", skips the test. Sway still
            // running without the file fails it. Only the last 400 bytes of the log are shown.
            if (log.contains("Unable to") || mSway.state() == QProcess::NotRunning)
                GTEST_SKIP() << "sway cannot start here: " << log.right(400).toStdString();
            FAIL() << "sway started no XWayland (state " << int(mSway.state()) << ", "
                   << mSway.errorString().toStdString() << "): " << log.right(400).toStdString();
        }
        // Sockets are not regular files, so System entries are listed; the pattern also catches
        // wayland-N.lock, which is skipped below.
        const QStringList sockets =
            QDir(mRuntime.path())
                .entryList({QStringLiteral("wayland-*"), QStringLiteral("sway-ipc.*")},
                           QDir::System);
        for (const QString& name : sockets) {
            if (name.startsWith(QLatin1String("sway-ipc")))
                mSwaySocket = mRuntime.path() + QLatin1Char('/') + name;
            else if (!name.endsWith(QLatin1String(".lock")))
                mWayland = mRuntime.path() + QLatin1Char('/') + name;
        }
        // Only the Wayland socket is required; mSwaySocket may stay empty.
        ASSERT_FALSE(mWayland.isEmpty());
        QFile display(mRuntime.path() + QStringLiteral("/display"));
        ASSERT_TRUE(display.open(QIODevice::ReadOnly));
        // trimmed drops the newline that echo wrote.
        mDisplay = QString::fromLatin1(display.readAll()).trimmed();

        mEnvironment = QProcessEnvironment::systemEnvironment();
        mEnvironment.insert(QStringLiteral("WAYLAND_DISPLAY"), mWayland);
        mEnvironment.insert(QStringLiteral("DISPLAY"), mDisplay);
        mEnvironment.insert(QStringLiteral("SWAYSOCK"), mSwaySocket);
        mEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), mTemp.path());
        mEnvironment.insert(QStringLiteral("XDG_CACHE_HOME"),
                            mTemp.path() + QStringLiteral("/cache"));
        // A runtime folder separate from sway's, which may belong to kUser; the socket is still
        // reached through the full path in WAYLAND_DISPLAY.
        mEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), mOwnRuntime.path());
        mEnvironment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        // Removed so the program picks its platform and layer on its own; a test that needs xcb
        // sets it on a copy.
        mEnvironment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        mEnvironment.remove(QStringLiteral("ZAVOZI_DESKTOP_LAYER"));

        mPointer.setProcessEnvironment(mEnvironment);
        // The pointer prints "ready" once its device exists. The cursor is then parked at the
        // bottom right.
        mPointer.start(QStringLiteral(ZAVOZI_VIRTUAL_POINTER), QStringList());
        ASSERT_TRUE(waitForLine(mPointer, "ready")) << "no virtual pointer";
        cursorAt(1270, 790);
    }

    void TearDown() override
    {
        // Each process gets terminate, then kill if it has not finished after 5 s.
        for (QProcess* process : {&mWidget, &mPointer, &mSway}) {
            if (process->state() == QProcess::NotRunning) continue;
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    static bool run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        // False for a program that never started too, because waitForFinished then returns false.
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    // The check runs at least once even with a zero timeout; retries come every 50 ms.
    static bool waitFor(const std::function<bool()>& check, int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (!check()) {
            if (waited.elapsed() > timeoutMs) return false;
            QThread::msleep(50);
        }
        return true;
    }

    // Output is matched anywhere in what one call reads, as a substring. Output read by an earlier
    // call is not seen again. The loop stops early once the process has exited and nothing more
    // arrives.
    static bool waitForLine(QProcess& process, const char* text)
    {
        QElapsedTimer waited;
        waited.start();
        QByteArray seen;
        while (waited.elapsed() < 20000) {
            if (!process.waitForReadyRead(500) && process.state() == QProcess::NotRunning) break;
            seen += process.readAllStandardOutput();
            if (seen.contains(text)) return true;
        }
        return false;
    }

    // One line to the virtual pointer, answered once the compositor has handled it.
    void pointer(const QByteArray& command)
    {
        mPointer.write(command + '\n');
        // An ASSERT inside a void helper returns only from the helper; the test goes on unless it
        // checks for a fatal failure.
        ASSERT_TRUE(waitForLine(mPointer, "ok")) << command.toStdString();
    }

    // Puts the seat's cursor on a point of the layout.
    void cursorAt(int x, int y)
    {
        // Coordinates are in the layout, so with the second output or a scale they are not
        // screenshot pixels.
        ASSERT_TRUE(
            swaymsg({QStringLiteral("seat"), QStringLiteral("seat0"), QStringLiteral("cursor"),
                     QStringLiteral("set"), QString::number(x), QString::number(y)}));
    }

    bool swaymsg(const QStringList& arguments)
    {
        QProcess process;
        // The session environment carries SWAYSOCK, so swaymsg reaches this sway and not the
        // caller's.
        process.setProcessEnvironment(mEnvironment);
        process.start(QStringLiteral("swaymsg"), arguments);
        return process.waitForFinished(10000) && process.exitCode() == 0;
    }

    // All three work in mTemp, the widget's XDG_CONFIG_HOME, so they touch the same file the
    // widget reads and writes.
    QString settingsPath() const { return settingsFileIn(mTemp.path()); }
    void writeSettings(const QByteArray& bytes) { writeSettingsIn(mTemp.path(), bytes); }
    std::optional<QByteArray> stored(const char* key) const { return storedIn(mTemp.path(), key); }

    void startWidget()
    {
        mWidget.setProcessEnvironment(mEnvironment);
        // stderr goes to the test's log; stdout stays readable from mWidget.
        mWidget.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mWidget.start(QStringLiteral(ZAVOZI_EXECUTABLE), QStringList());
        ASSERT_TRUE(mWidget.waitForStarted(10000));
    }

    QImage screenshot(const QString& name)
    {
        // A later shot with the same name overwrites the file. A failed grim gives a null image,
        // which the checks treat as not found.
        const QString path = mTemp.path() + QLatin1Char('/') + name;
        QProcess grim;
        grim.setProcessEnvironment(mEnvironment);
        grim.start(QStringLiteral("grim"), {path});
        EXPECT_TRUE(grim.waitForFinished(10000) && grim.exitCode() == 0);
        QImage image(path);
        saveSnapshot(image, name);
        // RGB32, so pixel() returns opaque 0xFFrrggbb values that the tests compare directly.
        return image.convertToFormat(QImage::Format_RGB32);
    }

    // Screenshots until one passes the check or the time is up; the last one is returned.
    QImage screenshotUntil(const QString& name, const std::function<bool(const QImage&)>& check,
                           int timeoutMs)
    {
        // One shot is always taken, even with a zero timeout; each retry waits 100 ms plus grim's
        // own time.
        QImage shot = screenshot(name);
        QElapsedTimer waited;
        waited.start();
        while (!check(shot) && waited.elapsed() < timeoutMs) {
            QThread::msleep(100);
            shot = screenshot(name);
        }
        return shot;
    }

    // Declared before the processes, so the folders are destroyed after them. mRuntime is sway's
    // home and runtime; mTemp holds the settings, cache and screenshots.
    QTemporaryDir mRuntime, mOwnRuntime, mTemp;
    QProcess mSway, mPointer, mWidget;
    QString mWayland, mDisplay, mSwaySocket;
    QProcessEnvironment mEnvironment;
};

} // namespace
