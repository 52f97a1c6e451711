#pragma once
// One change of a settings file: read, changed and replaced under one lock, so two copies writing
// at once keep both their keys; the new text goes to a temporary file renamed into place, so
// nobody ever reads half a file and a crash leaves the old one whole.

#include "settings/settingsDocument.h"

#include <QList>
#include <QString>

#include <optional>

// One key of a write: its new value, or std::nullopt to delete it.
struct SettingChange {
    QString key;
    std::optional<QString> value;
    // The value is one the program holds anyway (the place at exit, the keys of a Save the user
    // left alone), not a change it made: while the settings in memory did not come from the file,
    // such a key is left out of the write unless the program changed it since (settingsTrust.h).
    bool restated = false;
    bool operator==(const SettingChange&) const = default;
};

struct SettingsWriteResult {
    enum Outcome {
        Failed,          // the file was left as it was
        FailedReplacing, // as Failed, after the file was read and changed
        Unchanged,       // the file held the keys as asked already and was not touched
        Replaced,        // the file now holds the keys as asked
    };
    Outcome outcome = Failed;
    QString reason; // why it failed, in the system's words
    // Unchanged: the file as read under the lock. Replaced: as written, with the stamp of the
    // file put in place when `stamped`.
    SettingsDocument document;
    bool stamped = false;
};

// Writes the keys, in this order, to the file at the system path `path` when it is a regular file
// read whole (a link to one is followed). The interface thread waits for another writer's lock
// only a moment.
SettingsWriteResult writeSettingsFile(const QString& path, const QString& section,
                                      const QList<const SettingChange*>& changes);
