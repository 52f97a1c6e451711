#pragma once
// The temporary files a write of the settings file makes beside it, and the clean-up of those
// that a write killed before its rename left behind.

#include <QByteArray>
#include <QString>

// A new name for the temporary file that is to replace `target`: "<target>.new-<random>".
QByteArray temporaryNameFor(const QByteArray& target);

// Whether `fileName` (a name within a folder) is one that temporaryNameFor gives for a file
// named `targetName` in the same folder.
bool isTemporaryNameOf(const QByteArray& fileName, const QByteArray& targetName);

// How long a temporary file lies untouched before it counts as left behind.
constexpr qint64 kLeftoverTemporarySeconds = 10 * 60;

// Removes the temporary files of the file at `path` (a real path) from its folder: regular files
// of ours by name and by owner that nobody has written for kLeftoverTemporarySeconds. Links and
// everything else are left alone. One listing of the folder.
void removeLeftoverTemporaries(const QString& path);
