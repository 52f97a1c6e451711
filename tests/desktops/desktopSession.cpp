/*
 * Starts a whole desktop for the tests and ends it again: an Xvfb screen, a session bus of its
 * own, a screenshot helper, and then either a window manager on that screen (with xcompmgr where
 * the row asks for it) or a nested compositor whose XWayland display the session uses. start runs
 * from the constructor and stops at the first step that fails, leaving the reason in mFailure, so
 * a session may be only partly started. mScreen is the environment of the Xvfb screen; mSession is
 * the one the widget gets, and it differs from mScreen only for nested desktops. Screenshots are
 * line commands written to helper processes, "grab <path>" answered by "done".
 */
#include "desktopSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <csignal>

#include <sys/types.h>

// Nothing here throws: a failed start shows only in mFailure.
DesktopSession::DesktopSession(const Desktop& desktop) : mDesktop(desktop)
{
    start();
}

DesktopSession::~DesktopSession()
{
    // The probe goes first, while the display it was made for still runs.
    mProbe.reset();
    // Clients of the displays go before the programs that serve them; the bus and Xvfb, which
    // every other process used, end last.
    for (QProcess* process : {&mBackdrop, &mGrabber, &mCompositor, &mDesktopProcess}) end(*process);
    // The program a nested compositor started for the session outlives it when left alone.
    QFile pid(mRuntime.path() + QStringLiteral("/session.pid"));
    // The script from startNested writes this file, so X11 desktops have none. An empty or garbled
    // file reads as 0, which kill would take as the test's own process group.
    if (pid.open(QIODevice::ReadOnly)) {
        const qint64 id = pid.readAll().trimmed().toLongLong();
        if (id > 1) ::kill(static_cast<pid_t>(id), SIGTERM);
    }
    end(mBus);
    end(mXvfb);
}

void DesktopSession::end(QProcess& process)
{
    // A process that already ended is left alone, so ending one twice does nothing.
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// Polls every 100 ms and runs the check at least once, even with a timeout of 0. With 3000 ms that
// is about 31 checks before it gives up.
bool DesktopSession::waitFor(const std::function<bool()>& check, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!check()) {
        if (waited.elapsed() > timeoutMs) return false;
        QThread::msleep(100);
    }
    return true;
}

// Collects all output read since the call, so a word split across two reads still matches. The
// output read here is used up and is no longer there for later readers. It stops early only when
// nothing more came and the process has ended.
bool DesktopSession::waitForLine(QProcess& process, const char* text, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    QByteArray seen;
    while (waited.elapsed() < timeoutMs) {
        if (!process.waitForReadyRead(500) && process.state() == QProcess::NotRunning) break;
        seen += process.readAllStandardOutput();
        if (seen.contains(text)) return true;
    }
    return false;
}

QString DesktopSession::logOf(QProcess& process)
{
    // The argument is not used: the log is always desktop.log, where both start paths send the
    // desktop process's output, cut to its last 600 bytes.
    Q_UNUSED(process);
    QFile log(mRuntime.path() + QStringLiteral("/desktop.log"));
    if (!log.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(log.readAll().right(600)).trimmed();
}

void DesktopSession::start()
{
    QStringList tools{QStringLiteral("Xvfb"), QStringLiteral("xdotool"),
                      QStringLiteral("dbus-daemon"), mDesktop.command.first()};
    if (mDesktop.xcompmgr) tools << QStringLiteral("xcompmgr");
    if (mDesktop.compositorExit == CompositorExit::Xfwm4Setting)
        tools << QStringLiteral("xfconf-query");
    if (mDesktop.compositorExit == CompositorExit::KWinSuspend)
        tools << QStringLiteral("dbus-send");
    // Each program this desktop's row needs must be found before anything starts; the first
    // missing one becomes the failure.
    for (const QString& tool : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            mFailure = tool + QStringLiteral(" is not installed");
            return;
        }
    }
    if (!mRuntime.isValid()) {
        mFailure = QStringLiteral("no temporary folder");
        return;
    }
    const QString runtime = mRuntime.path() + QStringLiteral("/run");
    QDir().mkpath(runtime);
    // The XDG base directory rules want the runtime folder readable by its owner only.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // With -displayfd Xvfb picks a free display number itself and writes it to the output; "3"
    // read below becomes ":3", so no other running server is hit.
    mXvfb.start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                 QStringLiteral("tcp")});
    if (!mXvfb.waitForReadyRead(20000)) {
        mFailure = QStringLiteral("Xvfb did not start");
        return;
    }
    const QString display =
        QLatin1Char(':') + QString::fromLatin1(mXvfb.readAllStandardOutput()).trimmed();

    mScreen = QProcessEnvironment::systemEnvironment();
    // Any of these left over from the caller's own session would lead the desktop's programs
    // there.
    for (const char* name : {"WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS",
                             "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "SWAYSOCK"})
        mScreen.remove(QString::fromLatin1(name));
    mScreen.insert(QStringLiteral("DISPLAY"), display);
    mScreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    mScreen.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // What the desktops write for themselves stays in the session's folder.
    mScreen.insert(QStringLiteral("HOME"), mRuntime.path());
    mScreen.insert(QStringLiteral("XDG_CONFIG_HOME"), mRuntime.path() + QStringLiteral("/config"));
    mScreen.insert(QStringLiteral("XDG_CACHE_HOME"), mRuntime.path() + QStringLiteral("/cache"));
    mScreen.insert(QStringLiteral("XDG_DATA_HOME"), mRuntime.path() + QStringLiteral("/data"));
    mScreen.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));

    // A session bus of the desktop's own, as a login gives it one; the services it starts write
    // into the session's folders too.
    mBus.setProcessEnvironment(mScreen);
    // --print-address=1 writes the bus address to the output, read below; the socket goes into the
    // runtime folder.
    mBus.start(QStringLiteral("dbus-daemon"),
               {QStringLiteral("--session"), QStringLiteral("--nofork"),
                QStringLiteral("--print-address=1"),
                QStringLiteral("--address=unix:dir=") + runtime});
    if (!mBus.waitForReadyRead(10000)) {
        mFailure = QStringLiteral("no session bus (dbus-daemon did not start)");
        return;
    }
    mBusAddress = QString::fromLatin1(mBus.readAllStandardOutput()).trimmed();
    mScreen.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), mBusAddress);

    mGrabber.setProcessEnvironment(mScreen);
    mGrabber.start(QStringLiteral(ZAVOZI_SCREEN_GRABBER), {QStringLiteral("--desktop")});
    // The helper says "ready" once it can take commands; it grabs the Xvfb screen.
    if (!waitForLine(mGrabber, "ready")) {
        mFailure = QStringLiteral("the screenshot helper did not start");
        return;
    }
    // Each start path sets either mSession or mFailure. The probe then uses the session's display,
    // which for a nested desktop is XWayland, not Xvfb.
    if (!(mDesktop.nested ? startNested() : startX11Desktop())) return;
    mProbe = std::make_unique<X11Probe>(mSession.value(QStringLiteral("DISPLAY")));
    if (!waitFor([&] { return mProbe->windowManagerRuns(); }, 30000)) {
        mFailure = mDesktop.command.first() + QStringLiteral(" manages no windows: ") +
                   logOf(mDesktopProcess);
        return;
    }
    // Only X11 desktops with a compositor wait for it here; a nested compositor is the window
    // manager itself.
    if (mDesktop.compositorExit != CompositorExit::None && !mDesktop.nested &&
        !waitFor([&] { return mProbe->compositorRuns(); }, 20000)) {
        mFailure = QStringLiteral("its compositor did not start: ") + logOf(mDesktopProcess);
        return;
    }
    // A nested session gets a backdrop of its own on XWayland, since the Xvfb screen lies under
    // the compositor's output.
    if (mDesktop.nested && !startBackdrop(mBackdrop, mSession)) {
        mFailure = QStringLiteral("no backdrop in the session");
        return;
    }
}

bool DesktopSession::startX11Desktop()
{
    mDesktopProcess.setProcessEnvironment(mScreen);
    mDesktopProcess.setStandardOutputFile(mRuntime.path() + QStringLiteral("/desktop.log"));
    mDesktopProcess.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments = mDesktop.command;
    // takeFirst works on a copy, so mDesktop.command still starts with the program name used in
    // messages.
    mDesktopProcess.start(arguments.takeFirst(), arguments);
    if (!mDesktopProcess.waitForStarted(10000)) {
        mFailure = mDesktop.command.first() + QStringLiteral(" did not start");
        return false;
    }
    // waitForStarted only proves xcompmgr was launched; start checks afterwards that it actually
    // took the compositing selection.
    if (mDesktop.xcompmgr) {
        mCompositor.setProcessEnvironment(mScreen);
        mCompositor.setStandardOutputFile(QProcess::nullDevice());
        mCompositor.start(QStringLiteral("xcompmgr"), QStringList());
        if (!mCompositor.waitForStarted(10000)) {
            mFailure = QStringLiteral("xcompmgr did not start");
            return false;
        }
    }
    // On X11 the widget shares the Xvfb screen with everything else.
    mSession = mScreen;
    return true;
}

bool DesktopSession::startNested()
{
    // The session's first program tells where its displays are and then waits, as a session's
    // programs do; it is ended with the session.
    const QString report = mRuntime.path() + QStringLiteral("/session");
    const QString script = mRuntime.path() + QStringLiteral("/session.sh");
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly)) {
        mFailure = QStringLiteral("cannot write the session's script");
        return false;
    }
    // exec keeps the shell's process id, so session.pid names the sleeping process the destructor
    // signals. The displays go to a .tmp file first and are moved into place, so the poll below
    // never reads a half-written line.
    file.write("#!/bin/sh\necho $$ > '" + report.toLocal8Bit() +
               ".pid'\necho \"$DISPLAY $WAYLAND_DISPLAY $XAUTHORITY\" > '" + report.toLocal8Bit() +
               ".tmp'\nmv '" + report.toLocal8Bit() + ".tmp' '" + report.toLocal8Bit() +
               "'\nexec sleep 100000\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment environment = mScreen;
    QStringList arguments = mDesktop.command;
    QString program = arguments.takeFirst();
    if (program == QLatin1String("kwin_wayland")) {
        // Debian's KWin carries a file capability, which a container may refuse to grant: a copy
        // without it runs wherever the original would be refused.
        const QString copy = mRuntime.path() + QStringLiteral("/kwin_wayland");
        if (!QFile::copy(QStandardPaths::findExecutable(program), copy)) {
            mFailure = QStringLiteral("cannot copy kwin_wayland");
            return false;
        }
        program = copy;
        // The script goes last, for the compositor to run as the session's first program.
        arguments << QStringLiteral("--x11-display") << mScreen.value(QStringLiteral("DISPLAY"))
                  << QStringLiteral("--socket") << QStringLiteral("zavozi-kwin") << script;
    } else {
        // The nested output takes the same size as the Xvfb screen.
        environment.insert(QStringLiteral("MUTTER_DEBUG_DUMMY_MODE_SPECS"),
                           QStringLiteral("1920x1080"));
        arguments << QStringLiteral("--") << script;
    }
    mDesktopProcess.setProcessEnvironment(environment);
    mDesktopProcess.setStandardOutputFile(mRuntime.path() + QStringLiteral("/desktop.log"));
    mDesktopProcess.setProcessChannelMode(QProcess::MergedChannels);
    mDesktopProcess.start(program, arguments);
    if (!mDesktopProcess.waitForStarted(10000)) {
        mFailure = mDesktop.command.first() + QStringLiteral(" did not start");
        return false;
    }
    // Waits up to 40 s for the report or for the compositor to end; the second check tells those
    // two apart.
    if (!waitFor(
            [&] {
                return QFile::exists(report) || mDesktopProcess.state() == QProcess::NotRunning;
            },
            40000) ||
        !QFile::exists(report)) {
        mFailure = mDesktop.command.first() + QStringLiteral(" started no session: ") +
                   logOf(mDesktopProcess);
        return false;
    }
    QFile reported(report);
    reported.open(QIODevice::ReadOnly);
    // The script writes "DISPLAY WAYLAND_DISPLAY XAUTHORITY"; an empty variable drops out here, so
    // ":1 wayland-1" gives two words and no XAUTHORITY.
    const QStringList words =
        QString::fromLocal8Bit(reported.readAll()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2) {
        mFailure = QStringLiteral("the nested session has no XWayland display");
        return false;
    }
    mSession = mScreen;
    mSession.insert(QStringLiteral("DISPLAY"), words.at(0).trimmed());
    mSession.insert(QStringLiteral("WAYLAND_DISPLAY"), words.at(1).trimmed());
    mSession.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    // Without it the widget picks its platform itself, as it would in a user's Wayland session.
    mSession.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // On KWin the widget would be a layer surface, which the layer-shell session tests cover;
    // here it takes the XWayland path users can choose, whose window KWin manages.
    if (program.endsWith(QLatin1String("kwin_wayland")))
        mSession.insert(QStringLiteral("ZAVOZI_DESKTOP_LAYER"), QStringLiteral("x11"));
    if (words.size() > 2) {
        mSession.insert(QStringLiteral("XAUTHORITY"), words.at(2).trimmed());
        // The test's own connection to XWayland reads the same key.
        qputenv("XAUTHORITY", words.at(2).trimmed().toLocal8Bit());
    }
    return true;
}

bool DesktopSession::startBackdrop(QProcess& process, const QProcessEnvironment& environment)
{
    // Forced to xcb even in a Wayland session, so the backdrop is an X window on XWayland.
    QProcessEnvironment xcb = environment;
    xcb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(xcb);
    process.start(QStringLiteral(ZAVOZI_SCREEN_GRABBER), {QStringLiteral("--desktop")});
    return waitForLine(process, "ready");
}

QImage DesktopSession::screenshot(const QString& path)
{
    // The backdrop of a nested session goes below the session's other windows first: the window
    // manager raises it when it gives it the focus.
    if (mBackdrop.state() == QProcess::Running) {
        // Its answer is awaited for only 5 s and is not checked: a missed backdrop grab does not
        // stop the screenshot.
        mBackdrop.write(("grab " + mRuntime.path() + "/backdrop.bmp\n").toLocal8Bit());
        waitForLine(mBackdrop, "done", 5000);
    }
    mGrabber.write(("grab " + path + "\n").toLocal8Bit());
    // No "done" in time gives a null image. The conversion makes pixels compare alike whatever
    // format the file had.
    if (!waitForLine(mGrabber, "done")) return {};
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

bool DesktopSession::endCompositor(QString* why)
{
    QProcess tool;
    // The tools run on the Xvfb screen with the session bus, which is where dbus-send reaches
    // KWin.
    tool.setProcessEnvironment(mScreen);
    switch (mDesktop.compositorExit) {
    case CompositorExit::None:
        *why = QStringLiteral("this desktop has no compositor");
        return false;
    case CompositorExit::CannotLeave:
        *why = mDesktop.command.first() +
               QStringLiteral("'s compositor is the window manager itself: it cannot leave alone");
        return false;
    case CompositorExit::EndXcompmgr: end(mCompositor); break;
    case CompositorExit::Xfwm4Setting:
        tool.start(QStringLiteral("xfconf-query"),
                   {QStringLiteral("-c"), QStringLiteral("xfwm4"), QStringLiteral("-p"),
                    QStringLiteral("/general/use_compositing"), QStringLiteral("-n"),
                    QStringLiteral("-t"), QStringLiteral("bool"), QStringLiteral("-s"),
                    QStringLiteral("false")});
        tool.waitForFinished(10000);
        break;
    case CompositorExit::KWinSuspend:
        tool.start(QStringLiteral("dbus-send"),
                   {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                    QStringLiteral("--dest=org.kde.KWin"), QStringLiteral("/Compositor"),
                    QStringLiteral("org.kde.kwin.Compositing.suspend")});
        tool.waitForFinished(10000);
        break;
    }
    // Suspended, KWin keeps the compositing manager's selection: there only the screen tells.
    if (mDesktop.compositorExit == CompositorExit::KWinSuspend) {
        QThread::msleep(500);
        // --print-reply makes dbus-send fail when KWin gives no reply; the comma expression sets
        // the reason only on failure.
        return tool.exitCode() == 0 || (*why = QStringLiteral("KWin did not suspend"), false);
    }
    // The other desktops count as uncomposited only once no one owns the compositing selection.
    if (!waitFor([&] { return !mProbe->compositorRuns(); }, 10000)) {
        *why = QStringLiteral("the compositor's selection is still owned");
        return false;
    }
    return true;
}
