#pragma once
// Start-up looks up dozens of keys one after another; while a SettingsSnapshot is open they are
// all served from one reading of each settings file instead of a reading per key. Writes made
// meanwhile through sPutINISetting are part of the snapshot, so a key read after its write reads
// the new value. Snapshots nest; the outermost one ends the sharing.

#include "settings/settingsDocument.h"

#include <QString>

class SettingsSnapshot {
public:
    SettingsSnapshot();
    ~SettingsSnapshot();
    SettingsSnapshot(const SettingsSnapshot&) = delete;
    SettingsSnapshot& operator=(const SettingsSnapshot&) = delete;
};

// The file at `path` as the reads see it: the open snapshot's copy (read on first use), or the
// file read now when no snapshot is open.
SettingsDocument currentSettingsDocument(const QString& path);

// The file at `path` now holds `document`, written by this process.
void settingsDocumentWritten(const QString& path, const SettingsDocument& document);

// The file at `path` changed in a way the snapshot cannot follow; the next read reads it again.
void forgetSettingsDocument(const QString& path);
