#pragma once
// The file pickers of the Development panel: the system's open-file dialog, opened in a folder
// worked out from the path a box already holds.

#include "platform/platform.h"

#include <QString>

// The open-file dialog started near `startPath`; the chosen full path, empty when cancelled.
// A file that does not exist yet may be named.
QString selectTargetFile(const QString& startPath);

// The folder part of a path: the text before its last separator, empty when it has none.
QString fGetDirectory(const QString& path);

// Shows the dialog; on a confirmed choice the full path and the file name alone, otherwise both
// stay as they were.
void obtainOpenFileName(const FileDialogRequest& request, QString& fullPath, QString& fileName);
