#pragma once
// What a desktop's window manager tells every X client: which windows it manages and in what
// order, where a window stands, its window-manager states, and whether a compositor is running.
// Read over a connection of the test's own, so nothing depends on xprop's or xwininfo's wording.

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>

#include <xcb/xcb.h>

class X11Probe {
public:
    explicit X11Probe(const QString& display);
    ~X11Probe();
    X11Probe(const X11Probe&) = delete;
    X11Probe& operator=(const X11Probe&) = delete;

    bool connected() const { return mConnection != nullptr; }

    // A window manager that says it is one (its check window on the root).
    bool windowManagerRuns();
    // Someone owns the compositing manager's selection of the screen.
    bool compositorRuns();

    // The managed window with this title (_NET_WM_NAME or WM_NAME), from the manager's list.
    std::optional<xcb_window_t> clientNamed(const QByteArray& title);
    // The managed windows, bottom first.
    QList<xcb_window_t> stacking();
    // The window's place on the screen and its size (its own, without a frame).
    QRect geometry(xcb_window_t window);
    // The names of the window's _NET_WM_STATE atoms.
    QList<QByteArray> states(xcb_window_t window);

private:
    xcb_atom_t atom(const char* name);
    QByteArray atomName(xcb_atom_t atom);
    QList<quint32> cardinals(xcb_window_t window, const char* property, xcb_atom_t type);
    QByteArray text(xcb_window_t window, xcb_atom_t property);

    xcb_connection_t* mConnection = nullptr;
    xcb_window_t mRoot = 0;
    int mScreen = 0;
};
