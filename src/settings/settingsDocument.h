#pragma once
// The settings file as read once: what stood at the path and its text, from which any number of
// keys are looked up.

#include "settings/storage/fileStorage.h"
#include "settings/text/settingsText.h"

#include <QString>

#include <optional>

struct SettingsDocument {
    FileKind kind = FileKind::Missing;
    SettingsText text; // empty unless kind is Regular
    FileStamp stamp;   // of the version read (or found too large)
    int error = 0;     // why it is not Regular, as FileContent says
};

// Reads the file now. A path that holds no usable file reads as an empty one, and says so once
// on standard error.
SettingsDocument loadSettingsDocument(const QString& path);

// The key's value (blanks and one pair of quotes removed, at most kMaxSettingLength characters);
// nullopt when the section or key is missing.
std::optional<QString> documentValue(const SettingsDocument& document, const QString& section,
                                     const QString& key);

// Whether the document's stamp tells its version, so that a file found with the same stamp
// holds the same: a file read whole, or one too large to read, which stays so until it changes.
// Any other failure to read may be gone at the next look (too many open files, say).
bool stampTellsVersion(const SettingsDocument& document);

// Says once per path and process, on standard error, that the settings there are not used: an
// error box every six seconds would be worse than the defaults the widget runs with.
void reportUnusableSettingsFile(const QString& path, FileKind kind);
