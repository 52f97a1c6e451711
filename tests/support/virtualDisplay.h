#pragma once
// A virtual X display (Xvfb) for the life of a test process, with a window manager (openbox)
// where one is installed: window managers are what forget a window's place.

#include <QByteArray>

#include <sys/types.h>

class VirtualDisplay {
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Starts Xvfb on a free display number, then the window manager; false when Xvfb is not
    // installed or does not start.
    bool start();
    // Whether a window manager was started; it may take a moment to take over the display.
    bool windowManager() const { return mWindowManager > 0; }
    // ":N" once started.
    QByteArray name() const { return mName; }

private:
    pid_t mPid = -1;
    pid_t mWindowManager = -1;
    QByteArray mName;
};
