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

extern "C" void onQuitSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    // Only async-signal-safe work here; a full pipe already holds a pending close.
    [[maybe_unused]] const ssize_t written = ::write(gQuitPipe[0], &byte, 1);
    errno = saved;
}

} // namespace

bool closeOnQuitSignals(std::function<void()> close)
{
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
                         notifier->setEnabled(true);
                     });

    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool installed = true;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        installed = ::sigaction(signal, &action, nullptr) == 0 && installed;
    return installed;
}
