/*
 * Starts an Xvfb server in a forked child and learns the display number it picked through a pipe.
 * If openbox is found on PATH, it then forks openbox with DISPLAY set to that number. The
 * destructor terminates and reaps both children, the window manager first. name() is only
 * meaningful after start() has returned true.
 */
#include "virtualDisplay.h"

#include <QList>

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void stop(pid_t pid)
{
    // The pids start at -1, and a failed window-manager fork also stores -1; kill with 0 or -1
    // would signal whole process groups instead of one child.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    // Reaps the child so no zombie stays behind once the test process goes on.
    waitpid(pid, nullptr, 0);
}

bool installed(const char* program)
{
    const QByteArray path = qgetenv("PATH");
    // Empty PATH entries are skipped rather than taken as the current folder.
    for (const QByteArray& folder : path.split(':'))
        if (!folder.isEmpty() && access((folder + '/' + program).constData(), X_OK) == 0)
            return true;
    return false;
}

} // namespace

VirtualDisplay::~VirtualDisplay()
{
    stop(mWindowManager);
    stop(mPid);
}

bool VirtualDisplay::start()
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // Xvfb writes the display number it chose to the descriptor given, once it is ready.
        close(pipeFds[0]);
        const QByteArray fd = QByteArray::number(pipeFds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent drops its write end so a read sees end-of-file when Xvfb exits without writing;
    // otherwise the loop would sit out the full timeout.
    close(pipeFds[1]);
    mPid = pid;
    QByteArray number;
    pollfd ready{pipeFds[0], POLLIN, 0};
    // Each wait allows 20 seconds; the loop stops at a newline, at end-of-file or on a read error.
    while (poll(&ready, 1, 20000) > 0) {
        char buffer[16];
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        number.append(buffer, got);
        if (number.contains('\n')) break;
    }
    close(pipeFds[0]);
    number = number.trimmed();
    if (number.isEmpty()) return false; // not installed, or it failed to start
    // For example, Xvfb writing "1\n" gives ":1".
    mName = ':' + number;

    if (installed("openbox")) {
        const pid_t manager = fork();
        if (manager == 0) {
            setenv("DISPLAY", mName.constData(), 1);
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        mWindowManager = manager;
    }
    return true;
}
