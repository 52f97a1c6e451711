// The program as a desktop session sees it: asked for help or its version from a terminal, and
// ended by a signal when the session logs out or the terminal closes.

#include "endToEnd.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

namespace {

// What the program answers without starting: --help and --version on standard output; an
// argument it does not know, a missing settings folder or a missing X server on standard error.
// None of them needs a display, and none writes anything.
TEST(CommandLine, AnswersWithoutStartingOrWriting)
{
    const struct {
        QStringList arguments;
        QStringList environment; // NAME=value to set, NAME alone to unset
        int status;
        const char* output; // what standard output starts with
        const char* error;  // what standard error contains; empty: nothing
    } cases[] = {
        {{"--version"}, {}, 0, "Zavozi 1.0.0\n", ""},
        {{"--help"}, {}, 0, "Usage: zavozi [unhide]\n", ""},
        {{"--bogus"}, {}, 2, "", "unknown argument \"--bogus\""},
        {{"Unhide"}, {}, 2, "", "Usage: zavozi [unhide]"},
        {{"unhide", "now"}, {}, 2, "", "one argument at most"},
        {{"--help", "--version"}, {}, 2, "", "Usage: zavozi [unhide]"},
        {{}, {"HOME", "XDG_CONFIG_HOME"}, 1, "", "no folder for its settings"},
        {{}, {"HOME=relative", "XDG_CONFIG_HOME"}, 1, "", "no folder for its settings"},
        {{"unhide"}, {"HOME", "XDG_CONFIG_HOME"}, 1, "", "no folder for its settings"},
        {{}, {}, 1, "", "needs a graphical X11 display: DISPLAY is not set"},
        {{},
         {"WAYLAND_DISPLAY=wayland-0", "XDG_SESSION_TYPE=wayland"},
         1,
         "",
         "Wayland session offers no X server"},
    };
    for (const auto& c : cases) {
        const std::string name = c.arguments.join(QLatin1Char(' ')).toStdString() + " / " +
                                 c.environment.join(QLatin1Char(' ')).toStdString();
        QTemporaryDir config;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* unset :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
            environment.remove(QString::fromLatin1(unset));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        for (const QString& change : c.environment) {
            const qsizetype equals = change.indexOf(QLatin1Char('='));
            if (equals < 0) environment.remove(change);
            else environment.insert(change.left(equals), change.mid(equals + 1));
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(config.path());
        program.start(QStringLiteral(ZAVOZI_EXECUTABLE), c.arguments);
        ASSERT_TRUE(program.waitForFinished(20000)) << name;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << name;
        EXPECT_EQ(program.exitCode(), c.status) << name;
        const QByteArray output = program.readAllStandardOutput();
        const QByteArray error = program.readAllStandardError();
        const bool outputRight = *c.output ? output.startsWith(c.output) : output.isEmpty();
        EXPECT_TRUE(outputRight) << name << ": " << output.toStdString();
        const bool errorRight = *c.error ? error.contains(c.error) : error.isEmpty();
        EXPECT_TRUE(errorRight) << name << ": " << error.toStdString();
        EXPECT_TRUE(QDir(config.path()).isEmpty()) << name << ": nothing written";
    }
}

class DesktopSession : public EndToEnd {};

TEST_F(DesktopSession, QuitSignalsCloseLikeTheCloseCommand)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        writeSettings("[Software\\Zavozi]\r\nmaximiseFormX=400\r\nmaximiseFormY=300\r\n");
        QProcess widget;
        startWidget(widget);
        ASSERT_TRUE(waitForSetting("firstTimeRun", QByteArray("false"), 30000)) << signal;
        // Other numbers in the file, so that finding the widget's place again shows the close
        // wrote it.
        writeSettings(
            "[Software\\Zavozi]\r\nfirstTimeRun=false\r\nmaximiseFormX=9\r\nmaximiseFormY=9\r\n");
        ::kill(static_cast<pid_t>(widget.processId()), signal);
        ASSERT_TRUE(widget.waitForFinished(20000)) << signal;
        EXPECT_EQ(widget.exitStatus(), QProcess::NormalExit) << "signal " << signal;
        EXPECT_EQ(widget.exitCode(), 0) << "signal " << signal;
        EXPECT_EQ(stored("maximiseFormX"), QByteArray("400")) << "signal " << signal;
        EXPECT_EQ(stored("maximiseFormY"), QByteArray("300")) << "signal " << signal;
    }
}

} // namespace

namespace {

class UnderAWindowManager : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        for (const char* tool : {"openbox", "xprop"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        mWindowManager.setProcessEnvironment(mEnvironment);
        mWindowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        ASSERT_TRUE(mWindowManager.waitForStarted(10000));
        ASSERT_TRUE(poll([&] {
            return xprop({QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains("window id");
        })) << "openbox manages the display";
    }

    void TearDown() override
    {
        EndToEnd::TearDown();
        if (mWindowManager.state() != QProcess::NotRunning) {
            mWindowManager.terminate();
            if (!mWindowManager.waitForFinished(5000)) mWindowManager.kill();
            mWindowManager.waitForFinished(5000);
        }
    }

    QByteArray xprop(const QStringList& arguments)
    {
        QProcess process;
        process.setProcessEnvironment(mEnvironment);
        process.start(QStringLiteral("xprop"), arguments);
        process.waitForFinished(10000);
        return process.readAllStandardOutput();
    }

    template <typename Condition>
    static bool poll(Condition condition)
    {
        for (int i = 0; i < 100; ++i) {
            if (condition()) return true;
            QThread::msleep(100);
        }
        return false;
    }

    QProcess mWindowManager;
};

// On every workspace, never in a pager or a taskbar, at each of the three window levels.
TEST_F(UnderAWindowManager, TheWidgetIsStickyAndSkipsPagersAtEveryLevel)
{
    const struct {
        const char* level; // nullptr: none stored, as on a first start
        const char* state; // the level's own state; nullptr: neither above nor below
    } cases[] = {{"0", "_NET_WM_STATE_BELOW"},
                 {"1", nullptr},
                 {"2", "_NET_WM_STATE_ABOVE"},
                 {nullptr, nullptr}};
    // Openbox has no sticky state: a window on every desktop is desktop 0xFFFFFFFF there.
    const bool stickySupported = xprop({QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTED")})
                                     .contains("_NET_WM_STATE_STICKY");
    for (const auto& c : cases) {
        const char* level = c.level ? c.level : "none";
        writeSettings(QByteArray("[Software\\Zavozi]\r\nfirstTimeRun=false\r\nmaximiseFormX=100\r\n"
                                 "maximiseFormY=100\r\n") +
                      (c.level ? QByteArray("windowLevel=") + c.level + "\r\n" : QByteArray()));
        QProcess widget;
        startWidget(widget);
        const QStringList query{QStringLiteral("-name"), QStringLiteral("planet Widget"),
                                QStringLiteral("_NET_WM_STATE"), QStringLiteral("_NET_WM_DESKTOP")};
        QByteArray seen;
        const bool settled = poll([&] {
            seen = xprop(query);
            return (!stickySupported || seen.contains("_NET_WM_STATE_STICKY")) &&
                   seen.contains("_NET_WM_STATE_SKIP_PAGER") &&
                   seen.contains("_NET_WM_STATE_SKIP_TASKBAR") && seen.contains("4294967295") &&
                   (!c.state || seen.contains(c.state));
        });
        EXPECT_TRUE(settled) << "windowLevel=" << level << ":\n" << seen.toStdString();
        if (!c.state) {
            EXPECT_FALSE(seen.contains("_NET_WM_STATE_ABOVE") ||
                         seen.contains("_NET_WM_STATE_BELOW"))
                << seen.toStdString();
        }
        widget.terminate();
        ASSERT_TRUE(widget.waitForFinished(20000));
    }
}

// Every window carries the program's icon and the class the menu entry's StartupWMClass names,
// so docks group the windows under the entry.
TEST_F(UnderAWindowManager, EveryWindowCarriesTheProgramsIconAndClass)
{
    // A first start: the preferences window opens beside the widget.
    writeSettings("[Software\\Zavozi]\r\nmaximiseFormX=100\r\nmaximiseFormY=100\r\n");
    QProcess widget;
    startWidget(widget);
    ASSERT_TRUE(waitForSetting("firstTimeRun", QByteArray("false"), 30000));
    for (const char* window : {"planet Widget", "Zavozi Preferences"}) {
        const QString name = QString::fromLatin1(window);
        QByteArray seen;
        const bool found = poll([&] {
            seen = xprop({QStringLiteral("-len"), QStringLiteral("8"), QStringLiteral("-name"),
                          name, QStringLiteral("_NET_WM_ICON")});
            return seen.contains("_NET_WM_ICON(CARDINAL) =");
        });
        EXPECT_TRUE(found) << window << ":\n" << seen.toStdString();
        const QByteArray windowClass =
            xprop({QStringLiteral("-name"), name, QStringLiteral("WM_CLASS")});
        EXPECT_TRUE(windowClass.contains(", \"Zavozi\"\n"))
            << window << ": " << windowClass.toStdString();
    }
    widget.terminate();
    ASSERT_TRUE(widget.waitForFinished(20000));
}

} // namespace
