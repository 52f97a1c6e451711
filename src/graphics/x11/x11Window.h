#pragma once
// What a desktop widget needs from X11 that Qt does not offer: shapes that follow the painted
// pixels and the window manager's states of a window. Every call does nothing off
// X11 (Wayland without XWayland, the off-screen platform of the tests).

#include <QPoint>
#include <QRegion>
#include <QString>

#include <optional>

class QWindow;

namespace x11 {

bool available();
// Before the application object exists: why no X display can be reached (DISPLAY unset, or no
// server answers there), or nothing when one can. The connection that found the server is held
// until endDisplayCheck(): a server whose last client leaves starts over, and turns clients away
// meanwhile, the application object's own connection among them.
std::optional<QString> displayProblem();
void endDisplayCheck();
// Pointer input reaches the window only inside the region (device pixels).
void setInputShape(QWindow* window, const QRegion& region);
// The window shows only inside the region (device pixels): for displays without compositing.
void setBoundingShape(QWindow* window, const QRegion& region);
// Takes the shape of that kind off: the whole window shows, or takes pointer input, again.
void clearInputShape(QWindow* window);
void clearBoundingShape(QWindow* window);
// Where the X server has the window's top-left corner, in root (screen) coordinates; nothing
// off X11, for a window without a native window, or for one not shown yet.
std::optional<QPoint> rootPosition(QWindow* window);
// Adds or removes _NET_WM_STATE_SKIP_TASKBAR, on a mapped window through the window manager.
void setSkipTaskbar(QWindow* window, bool skip);
// A desktop widget is on every workspace and never listed by pagers: _NET_WM_STATE_STICKY,
// _NET_WM_STATE_SKIP_PAGER and desktop 0xFFFFFFFF.
void setOnEveryDesktop(QWindow* window);
// Makes the window a group of its own (WM_HINTS' window group). A window manager keeps a
// utility window without an owner in the layer of its group's highest window and above the
// group's other windows (mutter does): in the program's group, a widget kept below would rise
// over every window as soon as the preferences window or the menu is open, or it is clicked.
void setOwnWindowGroup(QWindow* window);
// Sets or takes away _NET_WM_STATE_ABOVE and _NET_WM_STATE_BELOW, as setSkipTaskbar does.
void setKeptAboveOrBelow(QWindow* window, bool above, bool below);

} // namespace x11
