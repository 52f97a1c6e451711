#pragma once
// The settings file as read once: what stood at the path and its text, from which any number of
// keys are looked up.

#include "settings/settingsEncoding.h"
#include "settings/settingsStorage.h"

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

// This process's last write of the file at the path: the document as written, with the stamp of
// the file put in place. A reader that finds the file still that version takes the document from
// here instead of reading back what it wrote.
void settingsDocumentReplaced(const QString& path, const SettingsDocument& document);
std::optional<SettingsDocument> ownSettingsDocument(const QString& path, const FileStamp& stamp);

// Says once per path and process, on standard error, that the settings there are not used: an
// error box every six seconds would be worse than the defaults the widget runs with.
void reportUnusableSettingsFile(const QString& path, FileKind kind);
