/*
 * Reads what a window manager publishes on an X display through a single xcb connection kept for
 * the object's lifetime. Every public query checks the connection first and returns an empty
 * answer when the connect failed. The queries are built from four helpers: atom lookup, atom
 * naming, 32-bit list properties and 8-bit text properties. Each reply is owned by a Reply so it
 * is freed on every return path.
 */
#include "x11Probe.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// xcb hands back its replies in memory the caller must release with free, not delete.
struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

} // namespace

X11Probe::X11Probe(const QString& display)
{
    // xcb_connect stores the screen number taken from the display name in mScreen, so ":1.0" gives
    // 0.
    xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), &mScreen);
    if (xcb_connection_has_error(connection)) {
        // A failed connection must still be disconnected; mConnection stays null, which every
        // query then checks.
        xcb_disconnect(connection);
        return;
    }
    mConnection = connection;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(mConnection));
    // Steps the roots iterator forward to the screen the display name chose, stopping early if the
    // server lists fewer screens.
    for (int i = 0; i < mScreen && screens.rem; ++i) xcb_screen_next(&screens);
    mRoot = screens.data->root;
}

X11Probe::~X11Probe()
{
    if (mConnection) xcb_disconnect(mConnection);
}

xcb_atom_t X11Probe::atom(const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        mConnection,
        xcb_intern_atom(mConnection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QByteArray X11Probe::atomName(xcb_atom_t atom)
{
    const Reply<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(mConnection, xcb_get_atom_name(mConnection, atom), nullptr));
    if (!reply) return {};
    return QByteArray(xcb_get_atom_name_name(reply.get()),
                      xcb_get_atom_name_name_length(reply.get()));
}

QList<quint32> X11Probe::cardinals(xcb_window_t window, const char* property, xcb_atom_t type)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        mConnection, xcb_get_property(mConnection, 0, window, atom(property), type, 0, 4096),
        nullptr));
    QList<quint32> values;
    if (!reply || reply->format != 32) return values;
    const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, so four bytes make one value: a 12-byte reply yields 3
    // windows.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) values.append(data[i]);
    return values;
}

QByteArray X11Probe::text(xcb_window_t window, xcb_atom_t property)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        mConnection,
        xcb_get_property(mConnection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr));
    if (!reply || reply->format != 8) return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

bool X11Probe::windowManagerRuns()
{
    if (!mConnection) return false;
    return !cardinals(mRoot, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).isEmpty();
}

bool X11Probe::compositorRuns()
{
    if (!mConnection) return false;
    // The compositing manager's selection is per screen, so screen 0 asks who owns
    // "_NET_WM_CM_S0".
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(mScreen);
    const Reply<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
        mConnection, xcb_get_selection_owner(mConnection, atom(name.constData())), nullptr));
    return reply && reply->owner != XCB_WINDOW_NONE;
}

std::optional<xcb_window_t> X11Probe::clientNamed(const QByteArray& title)
{
    if (!mConnection) return std::nullopt;
    const xcb_atom_t netName = atom("_NET_WM_NAME");
    for (const quint32 window : cardinals(mRoot, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW)) {
        // The EWMH title is tried before the older WM_NAME, and the first window in the manager's
        // list that matches wins.
        if (text(window, netName) == title || text(window, XCB_ATOM_WM_NAME) == title)
            return window;
    }
    return std::nullopt;
}

QList<xcb_window_t> X11Probe::stacking()
{
    if (!mConnection) return {};
    return cardinals(mRoot, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
}

QRect X11Probe::geometry(xcb_window_t window)
{
    if (!mConnection) return {};
    const Reply<xcb_get_geometry_reply_t> size(
        xcb_get_geometry_reply(mConnection, xcb_get_geometry(mConnection, window), nullptr));
    // Geometry's x and y are relative to the parent, which is the frame once a manager reparents;
    // translating (0, 0) to the root gives the screen position, so a window at (10, 30) in a frame
    // at (100, 100) reports (110, 130).
    const Reply<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(
        mConnection, xcb_translate_coordinates(mConnection, window, mRoot, 0, 0), nullptr));
    if (!size || !place) return {};
    return QRect(place->dst_x, place->dst_y, size->width, size->height);
}

QList<QByteArray> X11Probe::states(xcb_window_t window)
{
    QList<QByteArray> names;
    if (!mConnection) return names;
    for (const quint32 state : cardinals(window, "_NET_WM_STATE", XCB_ATOM_ATOM))
        names.append(atomName(state));
    return names;
}
