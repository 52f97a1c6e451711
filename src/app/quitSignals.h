#pragma once
// SIGTERM (the session logging out), SIGINT and SIGHUP close the widget as its Close command
// does. The handler only writes a byte to a pipe; the closing runs in the event loop.

#include <functional>

// Installs the handlers; `close` runs on the user-interface thread when one of the signals
// arrives. Needs the application object. False when the pipe or a handler cannot be set up.
bool closeOnQuitSignals(std::function<void()> close);
