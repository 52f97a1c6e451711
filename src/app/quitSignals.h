#pragma once
// SIGTERM (the session logging out), SIGINT and SIGHUP close the widget as its Close command
// does. The handler only writes a byte to a pipe; the closing runs in the event loop. A close
// that has not ended the program a second after the signal (the user-interface thread held by
// something that does not return) is cut short by the signal's own default, so the program always
// ends within a second.

#include <functional>

// Installs the handlers; `close` runs on the user-interface thread when one of the signals
// arrives. Needs the application object. False when the pipe or a handler cannot be set up.
// `closeSeconds` is the time the close may take; 0 lifts the limit, for a close that does not end
// the program (a test's).
bool closeOnQuitSignals(std::function<void()> close, unsigned closeSeconds = 1);
