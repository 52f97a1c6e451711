#pragma once
// A desktop as its users run it, on a virtual 1920x1080 X display: a window manager of its own
// (with its compositor, where it has one), or a Wayland compositor in a window of the display with
// XWayland inside it. A grey backdrop covers the desktop and screenshots are taken of the virtual
// display, where the pointer and the keyboard are driven too.

#include "x11Probe.h"
#include "xdotool.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// How a desktop's compositor can be made to leave while the desktop goes on.
enum class CompositorExit {
    None,         // no compositor
    EndXcompmgr,  // the stand-alone compositor ends
    Xfwm4Setting, // Xfce's "Enable display compositing" switched off
    KWinSuspend,  // KWin suspends compositing (as for a full-screen game)
    CannotLeave,  // the compositor is the window manager itself
};

struct Desktop {
    const char* name;
    QStringList command; // the window manager or compositor and its arguments
    bool nested;         // a Wayland compositor in a window, X clients through its XWayland
    bool xcompmgr;       // a stand-alone compositor beside the window manager
    CompositorExit compositorExit;
    bool layerShell = false; // the widget is a layer surface there, no X window
};

class DesktopSession {
public:
    explicit DesktopSession(const Desktop& desktop);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    const Desktop& desktop() const { return mDesktop; }
    // Why the desktop does not run here; empty when it runs.
    const QString& failure() const { return mFailure; }

    // The environment of a program in the session (its X display, and its Wayland display when
    // nested), without a settings folder.
    const QProcessEnvironment& environment() const { return mSession; }
    // A cache folder the widget keeps from start to start in this session.
    QString widgetCache() const { return mRuntime.path() + QStringLiteral("/widget-cache"); }
    // The display the session's X clients use, and a probe of its window manager.
    X11Probe& probe() { return *mProbe; }

    QImage screenshot(const QString& path);
    // xdotool on the virtual display's pointer and keyboard, or on the session's X display
    // (searching and activating windows).
    bool input(const QStringList& arguments) { return xdotool(mScreen, arguments); }
    bool sessionXdotool(const QStringList& arguments) { return xdotool(mSession, arguments); }

    // Makes the compositor leave; false with the reason when it cannot.
    bool endCompositor(QString* why);

    static bool waitFor(const std::function<bool()>& check, int timeoutMs);
    static bool waitForLine(QProcess& process, const char* text, int timeoutMs = 20000);

private:
    void start();
    bool startX11Desktop();
    bool startNested();
    bool startBackdrop(QProcess& process, const QProcessEnvironment& environment);
    QString logOf(QProcess& process);
    static void end(QProcess& process);

    Desktop mDesktop;
    QString mFailure;
    QTemporaryDir mRuntime;
    QProcess mXvfb, mBus, mDesktopProcess, mCompositor, mGrabber, mBackdrop;
    QProcessEnvironment mScreen, mSession;
    QString mBusAddress;
    std::unique_ptr<X11Probe> mProbe;
};
