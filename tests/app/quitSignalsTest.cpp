// The quit signals end the program within a second, whatever holds its user-interface thread.

#include "testSupport.h"

#include <QElapsedTimer>
#include <QProcess>

#include <csignal>

namespace {

class QuitSignals : public ZavoziTest {};

TEST_F(QuitSignals, EndTheProgramWithinASecondWhateverHoldsIt)
{
    const struct {
        const char* mode;
        int signal;
        // How it ends: its own close's status 0, or the signal's default.
        bool closes;
    } cases[] = {
        {"closes", SIGTERM, true},       {"hangingClose", SIGTERM, false},
        {"hangingClose", SIGINT, false}, {"heldThread", SIGTERM, false},
        {"heldThread", SIGHUP, false},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.mode) + " " + std::to_string(c.signal);
        QProcess program;
        program.start(QStringLiteral(ZAVOZI_QUIT_SIGNALS_PROCESS), {QString::fromLatin1(c.mode)});
        ASSERT_TRUE(program.waitForReadyRead(20000)) << name;
        ASSERT_EQ(program.readAllStandardOutput().trimmed(), "ready") << name;
        QElapsedTimer ending;
        ending.start();
        ::kill(static_cast<pid_t>(program.processId()), c.signal);
        ASSERT_TRUE(program.waitForFinished(10000)) << name;
        // A second for the close, and time for a loaded machine to schedule the end.
        EXPECT_LT(ending.elapsed(), 1800) << name;
        if (c.closes) {
            EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << name;
            EXPECT_EQ(program.exitCode(), 0) << name;
        } else {
            EXPECT_EQ(program.exitStatus(), QProcess::CrashExit) << name << ": the signal's end";
        }
    }
}

} // namespace
