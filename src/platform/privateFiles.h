#pragma once
// Folders and files that hold the user's own data (the settings, the cached pictures) are made
// readable and writable by the user only, whatever the umask the session left: the umask may be
// loose, and what the program keeps is nobody else's to read. Folders and files that exist
// already keep their modes: the user may have set them on purpose.

#include <QByteArray>
#include <QString>

// Creates the folder and any missing parent with mode 0700; true when the folder is there.
bool makePrivateFolder(const QString& path);

// Creates a new file (never opens an existing one) with mode 0600 and returns its descriptor,
// opened with `flags` (O_WRONLY or O_RDWR, O_CLOEXEC and the like); -1 with errno set on failure.
int createPrivateFile(const QByteArray& name, int flags);
