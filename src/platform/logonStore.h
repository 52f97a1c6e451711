#pragma once
// The logon-start store on Linux: the system's "Run" value becomes an XDG autostart entry,
// <config folder>/autostart/<value name>.desktop.

#include <QString>
#include <QtGlobal>

// Data is a command in the system's form: a program path, possibly in double quotes. Empty data
// keeps the entry but marks it Hidden=true, so the desktop no longer starts it.
void saveAutostartEntry(const QString& configFolder, const QString& valueName, const QString& data);

// The Exec= value for a program path, quoted by the desktop-entry rules.
QString desktopExecFor(const QString& programPath);
