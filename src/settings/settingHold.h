#pragma once
// Keys put again and again with values that seldom change, as the preferences window holds its
// place every ten seconds. Once a put has seen the file hold every key as given, the same put
// costs one stat for as long as the file stays that version (same inode, size and times): it
// could change nothing; while the system watches the file's folder and reports no change there,
// it costs no stat either. Any other put, or any change of the file, goes through
// sPutINISettings.

#include "platform/folderWatch.h"
#include "settings/settingsFile.h"
#include "settings/settingsStorage.h"

#include <QList>
#include <QString>

#include <optional>

// sPutINISettings; `holding`, when given, gets the stamp of the file seen under the lock to hold
// every key as written, and is cleared when no such file was seen.
bool sPutINISettingsHolding(const QString& section, const QList<SettingChange>& changes,
                            const QString& file, QString* reason,
                            std::optional<FileStamp>* holding);

class SettingHold {
public:
    // As sPutINISettings; true without touching the file when it already holds these values.
    bool put(const QString& section, const QList<SettingChange>& changes, const QString& file);

private:
    QString mFile;
    QString mSection;
    QList<SettingChange> mChanges;
    std::optional<FileStamp> mStamp; // of the version seen holding mChanges
    QString mNative;                 // the file's system path then
    FolderWatch mFolder;
};
