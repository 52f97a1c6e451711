/*
 * Reaches Qt's X connection and looks up the default screen's root window and atoms, falling back
 * to null, screen 0, the first root or no atom.
 */
#include "graphics/x11/xcbConnection.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>

namespace x11 {

xcb_connection_t* connection()
{
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return app ? app->connection() : nullptr;
}

int screenNumber()
{
    int screen = 0;
    char* host = nullptr;
    int display = 0;
    // A DISPLAY that cannot be parsed gives screen 0; the host string that xcb allocates is freed
    // either way.
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0) screen = 0;
    std::free(host);
    return screen;
}

xcb_window_t rootOf(xcb_connection_t* c)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    xcb_window_t first = it.data->root;
    // With DISPLAY ":0.2" and two screens, the walk stops at the second, because it never steps
    // past the last screen the server reports.
    for (int i = screenNumber(); i > 0 && it.rem > 1; --i) xcb_screen_next(&it);
    return it.rem > 0 ? it.data->root : first;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t result = reply->atom;
    std::free(reply);
    return result;
}

} // namespace x11
