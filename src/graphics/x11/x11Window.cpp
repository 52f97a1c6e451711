#include "graphics/x11/x11Window.h"

#include "graphics/x11/xcbConnection.h"

#include <QVector>
#include <QWindow>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

using x11::atom;
using x11::connection;
using x11::rootOf;

void setShape(QWindow* window, xcb_shape_kind_t kind, const QRegion& region)
{
    xcb_connection_t* c = connection();
    if (!c || !window || !window->handle()) return;
    QVector<xcb_rectangle_t> rects;
    rects.reserve(region.rectCount());
    for (const QRect& r : region)
        rects.append({int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())});
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED,
                         xcb_window_t(window->winId()), 0, 0, uint32_t(rects.size()),
                         rects.constData());
    xcb_flush(c);
}

void clearShape(QWindow* window, xcb_shape_kind_t kind)
{
    xcb_connection_t* c = connection();
    if (!c || !window || !window->handle()) return;
    xcb_shape_mask(c, XCB_SHAPE_SO_SET, kind, xcb_window_t(window->winId()), 0, 0, XCB_NONE);
}

void sendToWindowManager(xcb_connection_t* c, xcb_window_t id, xcb_atom_t type,
                         std::initializer_list<uint32_t> data)
{
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = type;
    int i = 0;
    for (const uint32_t value : data) event.data.data32[i++] = value;
    xcb_send_event(c, 0, rootOf(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

// Adds or removes states of _NET_WM_STATE: in the property itself, for window managers that
// read it at map time, and by request to the window manager, which owns the state of a mapped
// window. States the window has besides these stay as they are.
void changeWindowState(QWindow* window, std::initializer_list<xcb_atom_t> states, bool on)
{
    xcb_connection_t* c = connection();
    if (!c || !window || !window->handle()) return;
    const xcb_window_t id = xcb_window_t(window->winId());
    static const xcb_atom_t state = atom(c, "_NET_WM_STATE");

    QVector<xcb_atom_t> atoms;
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr)) {
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
        for (int i = 0; i < count; ++i)
            if (std::find(states.begin(), states.end(), values[i]) == states.end())
                atoms.append(values[i]);
        std::free(reply);
    }
    if (on) atoms.append(QVector<xcb_atom_t>(states.begin(), states.end()));
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        uint32_t(atoms.size()), atoms.constData());

    // One request carries at most two states; 1 says it comes from a normal application.
    if (window->isVisible()) {
        const auto* first = states.begin();
        const uint32_t second = states.size() > 1 ? first[1] : 0;
        sendToWindowManager(c, id, state, {on ? 1u : 0u, first[0], second, 1});
    }
    xcb_flush(c);
}

} // namespace

namespace x11 {

namespace {

xcb_connection_t* gDisplayCheck = nullptr;

} // namespace

bool available()
{
    return connection() != nullptr;
}

std::optional<QString> displayProblem()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) return QStringLiteral("DISPLAY is not set");
    endDisplayCheck();
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) != 0) {
        xcb_disconnect(c);
        return QStringLiteral("no X server answers on display %1")
            .arg(QString::fromLocal8Bit(display));
    }
    gDisplayCheck = c;
    return std::nullopt;
}

void endDisplayCheck()
{
    if (gDisplayCheck) xcb_disconnect(gDisplayCheck);
    gDisplayCheck = nullptr;
}

void setInputShape(QWindow* window, const QRegion& region)
{
    setShape(window, XCB_SHAPE_SK_INPUT, region);
}

void setBoundingShape(QWindow* window, const QRegion& region)
{
    setShape(window, XCB_SHAPE_SK_BOUNDING, region);
}

void clearInputShape(QWindow* window)
{
    clearShape(window, XCB_SHAPE_SK_INPUT);
}

void clearBoundingShape(QWindow* window)
{
    clearShape(window, XCB_SHAPE_SK_BOUNDING);
}

std::optional<QPoint> rootPosition(QWindow* window)
{
    xcb_connection_t* c = connection();
    if (!c || !window || !window->handle()) return std::nullopt;
    // A window the window manager has not mapped yet (just made anew, its map request not yet
    // handled) is not where it will be shown: the server has no answer for it.
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        c, xcb_get_window_attributes(c, xcb_window_t(window->winId())), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    if (!viewable) return std::nullopt;
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, xcb_window_t(window->winId()), rootOf(c), 0, 0), nullptr);
    if (!reply) return std::nullopt;
    const QPoint place(reply->dst_x, reply->dst_y);
    std::free(reply);
    return place;
}

void setSkipTaskbar(QWindow* window, bool skip)
{
    if (xcb_connection_t* c = connection())
        changeWindowState(window, {atom(c, "_NET_WM_STATE_SKIP_TASKBAR")}, skip);
}

void setOnEveryDesktop(QWindow* window)
{
    xcb_connection_t* c = connection();
    if (!c || !window || !window->handle()) return;
    changeWindowState(window,
                      {atom(c, "_NET_WM_STATE_STICKY"), atom(c, "_NET_WM_STATE_SKIP_PAGER")}, true);
    // The desktop number "all" as well, which pagers and window managers read at map time.
    const xcb_window_t id = xcb_window_t(window->winId());
    const xcb_atom_t desktop = atom(c, "_NET_WM_DESKTOP");
    const uint32_t all = 0xFFFFFFFFu;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1, &all);
    if (window->isVisible()) sendToWindowManager(c, id, desktop, {all, 1});
    xcb_flush(c);
}

void setOwnWindowGroup(QWindow* window)
{
    xcb_connection_t* c = connection();
    if (!c || !window || !window->handle()) return;
    const xcb_window_t id = xcb_window_t(window->winId());
    // WM_HINTS: flags, input, initial state, icon pixmap, icon window, icon x and y, icon mask,
    // window group. The hints Qt wrote stay as they are.
    constexpr int kFields = 9;
    constexpr uint32_t kWindowGroupHint = 1u << 6;
    uint32_t hints[kFields] = {};
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, kFields),
            nullptr)) {
        const int length = xcb_get_property_value_length(reply);
        std::memcpy(hints, xcb_get_property_value(reply),
                    size_t(std::min(length, int(sizeof hints))));
        std::free(reply);
    }
    if ((hints[0] & kWindowGroupHint) && hints[8] == id) return;
    hints[0] |= kWindowGroupHint;
    hints[8] = id;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                        kFields, hints);
    xcb_flush(c);
}

void setKeptAboveOrBelow(QWindow* window, bool above, bool below)
{
    xcb_connection_t* c = connection();
    if (!c || !window || !window->handle()) return;
    static const xcb_atom_t aboveState = atom(c, "_NET_WM_STATE_ABOVE");
    static const xcb_atom_t belowState = atom(c, "_NET_WM_STATE_BELOW");
    // What goes first: a window manager may refuse a window both above and below.
    if (!above) changeWindowState(window, {aboveState}, false);
    if (!below) changeWindowState(window, {belowState}, false);
    if (above) changeWindowState(window, {aboveState}, true);
    if (below) changeWindowState(window, {belowState}, true);
}

} // namespace x11
