#pragma once
// What a form's window needs from the desktop, whichever desktop layer carries it: a place,
// showing and hiding, a level among the other windows, the task bar's and the minimised state,
// frames painted from the form's content, and the shape that takes the pointer. The chooser
// (desktopLayer.h) makes the implementation of the desktop layer it chose; each implementation
// lives in a folder of its own (x11/, layershell/).

#include <QPoint>
#include <QRect>
#include <QRegion>

#include <functional>

class QWidget;

enum class WindowState { Normal, Minimised };

// Where the form stands among the other windows.
enum class Stacking {
    Bottom, // below every other window
    Normal, // raised within its band
    Top,    // above all normal windows
};

class DesktopSurface {
public:
    virtual ~DesktopSurface() = default;
    DesktopSurface(const DesktopSurface&) = delete;
    DesktopSurface& operator=(const DesktopSurface&) = delete;

    // The native window's top-left corner on the desktop, in whole pixels (the form's place is
    // converted at one place, graphics/formGeometry.h).
    virtual QPoint place() const = 0;
    virtual void setPlace(QPoint place) = 0;
    // Place and size together, as one change.
    virtual void setGeometry(QRect geometry) = 0;
    // Calls `placed` once the desktop has answered the last change of place, so place() says
    // where it let the window go; at once where the place asked for is the place taken.
    virtual void whenPlaced(std::function<void()> placed) { placed(); }

    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
    // A new frame is painted from the form's content soon, from the loop.
    virtual void requestRepaint() = 0;

    virtual void setStacking(Stacking stacking) = 0;
    // Whether the task bar lists the form.
    virtual void setTaskbar(bool shown) = 0;
    virtual WindowState windowState() const = 0;
    virtual void setWindowState(WindowState state) = 0;

    // Where the pointer is let in after the last frame, as the desktop was told it: in device
    // pixels of an X11 window, in a layer surface's own coordinates.
    virtual QRegion inputRegion() const = 0;
    // The Qt window that stands for the form: it hears of every frame painted (paint events),
    // and it is the window that takes the pointer and keys where it is shown itself.
    virtual QWidget* window() const = 0;

protected:
    DesktopSurface() = default;
};
