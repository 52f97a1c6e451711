// A program that closes on the quit signals as the widget does, for the tests of the time a close
// may take: `closes` closes at once and ends with status 0; `hangingClose` runs a close that never
// returns; `heldThread` never lets the event loop run at all, as a read of a file that never
// answers would. Each says "ready" once the handlers are in place.

#include "app/quitSignals.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) return 2;
    const QByteArray mode(argv[1]);
    const bool installed = closeOnQuitSignals([mode] {
        if (mode == "closes") std::_Exit(0);
        for (;;) ::pause();
    });
    if (!installed) return 3;
    std::puts("ready");
    std::fflush(stdout);
    if (mode == "heldThread")
        for (;;) ::pause();
    QTimer::singleShot(60000, &application, [] { std::_Exit(4); });
    return QCoreApplication::exec();
}
