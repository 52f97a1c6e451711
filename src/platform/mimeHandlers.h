#pragma once
// Whether the desktop has an application for a type of file, read from the freedesktop
// association files (mimeapps.list and the applications' mimeinfo.cache) without starting
// anything.

#include <QString>
#include <QStringList>

// configFolders: the user's then the system's configuration folders; applicationFolders: the
// "applications" folders of the data folders, the user's first. True when an association that
// is not removed names a desktop entry that exists.
bool desktopHasApplicationFor(const QString& mimeType, const QStringList& configFolders,
                              const QStringList& applicationFolders);
