#pragma once
// The logon-start store on Linux: the system's "Run" value becomes an XDG autostart entry,
// <config folder>/autostart/<value name>.desktop.

#include <QString>
#include <QtGlobal>

// Data is a command in the system's form: a program path, possibly in double quotes. Empty data
// keeps the entry but marks it Hidden=true, so the desktop no longer starts it. The entry names
// the program by its bare name when `searchPath` (the PATH's form) finds this very program by it,
// and its TryExec names it the same way, so the session skips the entry once the program is gone.
// False when the entry could not be put in place, with the system's reason in `reason`; turning
// off an entry whose place holds no regular file (a link to /dev/null, a folder) succeeds without
// a write, since nothing there starts the program.
bool saveAutostartEntry(const QString& configFolder, const QString& valueName, const QString& data,
                        const QString& searchPath, QString* reason = nullptr);

// Whether the entry now in place starts the program at logon: a regular file that neither
// Hidden nor GNOME's own switch turns off.
bool autostartEntryStarts(const QString& configFolder, const QString& valueName);

// The entry's path for a value name.
QString autostartEntryPath(const QString& configFolder, const QString& valueName);

// The Exec= value for a program path, quoted by the desktop-entry rules.
QString desktopExecFor(const QString& programPath);
