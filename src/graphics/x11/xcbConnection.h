#pragma once
// Qt's own connection to the X server and the few look-ups every X11 helper of this folder
// needs; null or none off X11.

#include <xcb/xcb.h>

namespace x11 {

xcb_connection_t* connection();
// The screen Qt shows on by default: the one DISPLAY names.
int screenNumber();
xcb_window_t rootOf(xcb_connection_t* c);
// Waits for the server's answer; XCB_ATOM_NONE when it gives none.
xcb_atom_t atom(xcb_connection_t* c, const char* name);

} // namespace x11
