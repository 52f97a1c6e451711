#pragma once
// Where the settings file lives and the routines through which every setting is read and
// written, each through the file's SettingsFileState. Paths are in the system's form; every
// caller passes gblSettingsSection and gblSettingsFile.

#include "settings/settingsFileState.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// Sets gblSettingsDir and gblSettingsFile, creating the folder and an empty file when nothing at
// all is at the path.
void getToolSettingsFile();

// The key's value (blanks and one pair of quotes removed, at most 499 characters); empty text
// when the file, section or key is missing, or when the path holds no regular file that can be
// read whole. Served from the open OneSettingsReading, if any.
QString fGetINISetting(const QString& section, const QString& key, const QString& file);

// Writes the keys as one change of the file, creating section and keys as needed: one lock, one
// reading, one replacement, and the bytes that writing them one at a time in this order would
// give. The file is written only from a complete reading of it, and only when it is a regular
// file (a link to one is followed); a file missing at the path is not created, since the handful
// of keys written would stand in for everything the user had. The interface thread waits for
// another writer's lock only a moment. A write that cannot happen leaves the old file as it was
// and returns false, with the reason in the system's words ("No space left on device") in
// `reason` when one is given. A write that leaves the file's bytes as they are does not touch the
// file at all.
bool sPutINISettings(const QString& section, const QList<SettingChange>& changes,
                     const QString& file, QString* reason = nullptr);

// Writes one key as sPutINISettings does, as a change the program made. A failure is told on
// standard error, once per file and reason.
void sPutINISetting(const QString& section, const QString& key, const std::optional<QString>& value,
                    const QString& file);

// Writes one key as sPutINISetting does, a moment later: a run of changes in quick succession
// (the notches of a wheel turn) becomes one write of the last value, kSettingWriteDelayMs after
// the last change. The write is never lost nor stale: whatever is pending is written first
// whenever anything in this process reads or writes a settings file (so a read gives the pending
// value and a later write wins over it), when the application is about to quit, and by
// flushPendingSettings(). Without an application to run the timer it writes at once. Called from
// the interface thread.
void sPutINISettingSoon(const QString& section, const QString& key, const QString& value,
                        const QString& file);

// Makes the pending writes of sPutINISettingSoon now, in the order they were asked for.
void flushPendingSettings();

// Whether a write of sPutINISettingSoon is waiting.
bool settingsWritePending();

// The key's value as fGetINISetting gives it, for a key looked at again and again: the file is
// read only when it changed, and looked at only when its folder did (SettingsFileState's
// watchedValue).
QString fGetINISettingWatched(const QString& section, const QString& key, const QString& file);

// Writes keys put again and again with values that seldom change as sPutINISettings does; true
// without touching the file while it still holds them (SettingsFileState's hold).
bool sHoldINISettings(const QString& section, const QList<SettingChange>& changes,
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
// key of the current user, which becomes the desktop's autostart entry. False when it could not be
// stored, with the system's reason in `reason`.
bool savestring(quint32 hive, const QString& keyPath, const QString& valueName, const QString& text,
                QString* reason = nullptr);

// The longest value a read returns.
constexpr int kMaxSettingLength = 499;
