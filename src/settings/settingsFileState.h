#pragma once
// Everything this process holds of one settings file, in one object per file: the watch of its
// folder, the document last read or written with its stamp, the writes that wait for their timer
// and whether the settings in memory came from the file. Reads, writes and the keys looked at
// again and again all go through it, so the file is read no more often than a change of it
// requires and a write of our own is never read back.

#include "platform/folderWatch.h"
#include "settings/settingsDocument.h"
#include "settings/settingsTrust.h"
#include "settings/settingsWrite.h"

#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>

#include <optional>

// How long a key written with putSoon waits for the next change of it.
constexpr int kSettingWriteDelayMs = 500;

class SettingsFileState {
public:
    // The object of the file that `file` (a path in the system's form) names, made on first use
    // and kept as long as the process runs. Its system path is found again at every reading and
    // writing, as a file may come to be found under another letter case.
    static SettingsFileState& named(const QString& file);

    SettingsFileState(const SettingsFileState&) = delete;
    SettingsFileState& operator=(const SettingsFileState&) = delete;

    // The file as reads see it: while a OneSettingsReading is open, the document of that reading
    // (read on first use, following this process's writes), otherwise the file read now.
    SettingsDocument document();

    // A key looked at again and again, as the settings timer looks for a reveal request every six
    // seconds. The file is read again only when it changed since it was last read or written
    // (another inode, size or time of change), so an unchanged file of any size costs one stat
    // per look while a change is seen at the first look after it. While the folder's watch
    // reports no change there, a look costs no stat either.
    QString watchedValue(const QString& section, const QString& key);

    // Writes the keys as one change of the file (sPutINISettings).
    bool put(const QString& section, const QList<SettingChange>& changes, QString* reason);
    // Writes one key as a change the program made; a failure is told on standard error, once per
    // reason.
    void putOrReport(const QString& section, const QString& key,
                     const std::optional<QString>& value);
    // Keys put again and again with values that seldom change, as the preferences window holds
    // its place every ten seconds. Once a put has seen the file hold every key as given, the same
    // put costs one stat for as long as the file stays that version, and none while the folder's
    // watch reports no change; any other put goes through put().
    bool hold(const QString& section, const QList<SettingChange>& changes);
    // Writes one key with putOrReport kSettingWriteDelayMs after its last change (see
    // sPutINISettingSoon).
    void putSoon(const QString& section, const QString& key, const QString& value);

    // Makes the waiting writes of every file now, each file's in the order they were asked for.
    static void flushPending();
    // Whether a write of putSoon waits, for any file.
    static bool writesPending();

    // The whole reading of start-up and reload: `good` tells whether the file was read
    // (settingsTrust.h).
    void noteRead(bool good);

    // The file changed in a way the last document cannot follow; the next read reads it again.
    void forgetDocument();

private:
    friend class OneSettingsReading;
    explicit SettingsFileState(const QString& name);

    // The last document is the file as it is now. `folderChanged` is the folder watch's answer;
    // `found` gets the path the file was looked at under, if it was.
    bool lastIsCurrent(bool folderChanged, QString* found);
    bool folderMayHaveChanged();
    bool write(const QString& section, const QList<SettingChange>& changes, QString* reason,
               bool holding);
    // With mLock held.
    void remember(SettingsDocument document);
    void forgetLocked();

    struct HeldPut {
        QString section;
        QList<SettingChange> changes;
    };
    struct PendingWrite {
        QString section;
        QString key;
        QString value;
    };

    const QString mName; // the path as named, with '/' between folders

    // Asked on the interface thread only.
    std::optional<FolderWatch> mFolder;

    // Writes may come from any thread.
    QMutex mLock;
    std::optional<SettingsDocument> mLast; // the document last read or written
    bool mLasting = false;   // its stamp tells its version (stampTellsVersion, and known)
    bool mValidated = false; // found to be the file after the folder's watch was last asked
    bool mShared = false;    // the document of the open OneSettingsReading
    // The put that last found the file, as mLast, holding every key as given.
    std::optional<HeldPut> mHeld;
    QList<PendingWrite> mPending; // oldest first, one per section and key
    SettingsTrust mTrust;
    QSet<QString> mToldReasons; // failures of putOrReport said already
};

// Start-up looks up dozens of keys one after another; while a OneSettingsReading is open they are
// all served from one reading of each settings file instead of a reading per key. Writes made
// meanwhile are part of it, so a key read after its write reads the new value; a change by
// somebody else is seen once it ends. Readings nest; the outermost one ends the sharing.
class OneSettingsReading {
public:
    OneSettingsReading();
    ~OneSettingsReading();
    OneSettingsReading(const OneSettingsReading&) = delete;
    OneSettingsReading& operator=(const OneSettingsReading&) = delete;
};
