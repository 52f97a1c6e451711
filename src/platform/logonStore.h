#pragma once
// The logon-start store on Linux: the system's "Run" value becomes an XDG autostart entry,
// <config folder>/autostart/<value name>.desktop.

#include <QString>
#include <QtGlobal>

// Data is a command in the system's form: a program path, possibly in double quotes. Empty data
// keeps the entry but marks it Hidden=true, so the desktop no longer starts it. The entry names
// the program by its bare name when `searchPath` (the PATH's form) finds this very program by it,
// and its TryExec names it the same way, so the session skips the entry once the program is gone.
void saveAutostartEntry(const QString& configFolder, const QString& valueName, const QString& data,
                        const QString& searchPath);

// The Exec= value for a program path, quoted by the desktop-entry rules.
QString desktopExecFor(const QString& programPath);
