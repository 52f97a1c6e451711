#include "app/quitSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// [0] is written by the handler, [1] read by the event loop.
int gQuitPipe[2] = {-1, -1};

// The signal that asked for the close, while it is under way; 0 before.
volatile sig_atomic_t gQuitSignal = 0;

// How long the close may take (0: no limit). Past it, something holds the user-interface thread
// (a file that never answers, a message box): the signal's own default ends the program all the
// same, as the session expects of it.
volatile sig_atomic_t gCloseSeconds = 1;

extern "C" void onQuitSignal(int signal)
{
    const int saved = errno;
    if (gQuitSignal == 0) {
        gQuitSignal = signal;
        if (gCloseSeconds > 0) ::alarm(unsigned(gCloseSeconds));
    }
    const char byte = 1;
    // Only async-signal-safe work here; a full pipe already holds a pending close.
    [[maybe_unused]] const ssize_t written = ::write(gQuitPipe[0], &byte, 1);
    errno = saved;
}

extern "C" void onCloseOverdue(int)
{
    const int signal = gQuitSignal;
    if (signal == 0) return;
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
    // A signal whose default does not end the program (none of ours) still ends it.
    ::_exit(128 + signal);
}

} // namespace

bool closeOnQuitSignals(std::function<void()> close, unsigned closeSeconds)
{
    gCloseSeconds = sig_atomic_t(closeSeconds);
    if (gQuitPipe[0] >= 0) return true;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gQuitPipe) != 0) {
        gQuitPipe[0] = gQuitPipe[1] = -1;
        return false;
    }
    auto* notifier =
        new QSocketNotifier(gQuitPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [notifier, close = std::move(close)] {
                         char bytes[16];
                         while (::read(gQuitPipe[1], bytes, sizeof bytes) > 0) {}
                         // Close ends the process; signals arriving while it runs (a message box
                         // of its own) ask for nothing more. It returns only when it failed.
                         notifier->setEnabled(false);
                         close();
                         // Back here, the close did not end the program (a test's platform):
                         // the time limit is off until the next signal.
                         ::alarm(0);
                         gQuitSignal = 0;
                         notifier->setEnabled(true);
                     });

    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool installed = true;
    struct sigaction overdue {};
    overdue.sa_handler = onCloseOverdue;
    sigemptyset(&overdue.sa_mask);
    installed = ::sigaction(SIGALRM, &overdue, nullptr) == 0;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        installed = ::sigaction(signal, &action, nullptr) == 0 && installed;
    return installed;
}
