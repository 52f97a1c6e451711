#pragma once
// Where the settings file lives and the routines through which every setting is read and
// written. Paths are in the system's form; every caller passes gblSettingsSection and
// gblSettingsFile.

#include <QString>
#include <QtGlobal>

#include <optional>

// Sets gblSettingsDir and gblSettingsFile, creating the folder and an empty file when missing.
void getToolSettingsFile();

// The key's value (blanks and one pair of quotes removed, at most 499 characters); empty text
// when the file, section or key is missing.
QString fGetINISetting(const QString& section, const QString& key, const QString& file);

// Writes the key, creating section and key as needed; std::nullopt deletes the key. A write that
// cannot happen leaves the old file as it was and is not reported.
void sPutINISetting(const QString& section, const QString& key,
                    const std::optional<QString>& value, const QString& file);

bool fFExists(const QString& path);
bool fDirExists(const QString& path);

// The system's folder code of the application-data folder.
constexpr int kFolderAppData = 26;
// The current user's part of the registry, and the key of the programs started at logon.
constexpr quint32 kHiveCurrentUser = 0x80000001u;
inline const QString kRunKeyPath = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");

// The current path of a special folder without a trailing separator; empty on failure.
QString fSpecialFolder(int folderCode);

// Stores a string value in the registry; on this system only the logon-start value under the Run
// key of the current user, which becomes the desktop's autostart entry.
void savestring(quint32 hive, const QString& keyPath, const QString& valueName,
                const QString& text);

// The longest value a read returns.
constexpr int kMaxSettingLength = 499;
