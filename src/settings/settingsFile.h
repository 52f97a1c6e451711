#pragma once
// Where the settings file lives and the routines through which every setting is read and
// written. Paths are in the system's form; every caller passes gblSettingsSection and
// gblSettingsFile.

#include <QString>
#include <QtGlobal>

#include <optional>

// Sets gblSettingsDir and gblSettingsFile, creating the folder and an empty file when nothing at
// all is at the path.
void getToolSettingsFile();

// The key's value (blanks and one pair of quotes removed, at most 499 characters); empty text
// when the file, section or key is missing, or when the path holds no regular file that can be
// read whole. Served from the open SettingsSnapshot, if any.
QString fGetINISetting(const QString& section, const QString& key, const QString& file);

// Writes the key, creating section and key as needed; std::nullopt deletes the key. The file is
// written only from a complete reading of it, and only when it is a regular file (a link to one
// is followed). A write that cannot happen leaves the old file as it was and is not reported. A
// write that leaves the file's bytes as they are does not touch the file at all.
void sPutINISetting(const QString& section, const QString& key, const std::optional<QString>& value,
                    const QString& file);

bool fFExists(const QString& path);
bool fDirExists(const QString& path);

// The system's folder code of the application-data folder.
constexpr int kFolderAppData = 26;
// The current user's part of the registry, and the key of the programs started at logon.
constexpr quint32 kHiveCurrentUser = 0x80000001u;
inline const QString kRunKeyPath =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");

// The current path of a special folder without a trailing separator; empty on failure.
QString fSpecialFolder(int folderCode);

// Stores a string value in the registry; on this system only the logon-start value under the Run
// key of the current user, which becomes the desktop's autostart entry.
void savestring(quint32 hive, const QString& keyPath, const QString& valueName,
                const QString& text);

// The longest value a read returns.
constexpr int kMaxSettingLength = 499;
