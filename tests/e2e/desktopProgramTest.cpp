// The program as a desktop session sees it: asked for help or its version from a terminal, and
// ended by a signal when the session logs out or the terminal closes.

#include "endToEnd.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

namespace {

// --help and --version answer on standard output without a display and without settings.
TEST(InformationalOptions, AnswerWithoutADisplayOrSettings)
{
    const struct {
        const char* argument;
        const char* expected;
    } cases[] = {{"--version", "Zavozi 1.0.0\n"}, {"--help", "Usage: zavozi [unhide]\n"}};
    for (const auto& c : cases) {
        QTemporaryDir config;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(ZAVOZI_EXECUTABLE), {QString::fromLatin1(c.argument)});
        ASSERT_TRUE(program.waitForFinished(20000)) << c.argument;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.argument;
        EXPECT_EQ(program.exitCode(), 0) << c.argument;
        EXPECT_TRUE(program.readAllStandardOutput().startsWith(c.expected)) << c.argument;
        EXPECT_TRUE(program.readAllStandardError().isEmpty()) << c.argument;
        EXPECT_TRUE(QDir(config.path()).isEmpty()) << c.argument << ": nothing written";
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
        const char* level;
        const char* state; // the level's own state; nullptr: neither above nor below
    } cases[] = {{"0", "_NET_WM_STATE_BELOW"}, {"1", nullptr}, {"2", "_NET_WM_STATE_ABOVE"}};
    // Openbox has no sticky state: a window on every desktop is desktop 0xFFFFFFFF there.
    const bool stickySupported = xprop({QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTED")})
                                     .contains("_NET_WM_STATE_STICKY");
    for (const auto& c : cases) {
        writeSettings(
            QByteArray(
                "[Software\\Zavozi]\r\nmaximiseFormX=100\r\nmaximiseFormY=100\r\nwindowLevel=") +
            c.level + "\r\n");
        QProcess widget;
        startWidget(widget);
        ASSERT_TRUE(waitForSetting("firstTimeRun", QByteArray("false"), 30000)) << c.level;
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
        EXPECT_TRUE(settled) << "windowLevel=" << c.level << ":\n" << seen.toStdString();
        if (!c.state) {
            EXPECT_FALSE(seen.contains("_NET_WM_STATE_ABOVE") ||
                         seen.contains("_NET_WM_STATE_BELOW"))
                << seen.toStdString();
        }
        widget.terminate();
        ASSERT_TRUE(widget.waitForFinished(20000));
    }
}

} // namespace
