#include "settings/settingsFile.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "platform/fileLock.h"
#include "platform/platform.h"
#include "platform/systemPath.h"
#include "settings/iniFile.h"
#include "settings/settingHold.h"
#include "settings/settingsDocument.h"
#include "settings/settingsSnapshot.h"
#include "settings/settingsStorage.h"
#include "settings/settingsTrust.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace {

constexpr ErrorUnit kUnit{"modSettings"};

// How long a writer waits for another copy's write to finish before giving up. Another copy holds
// the lock for a read and a synced write, a few milliseconds; the interface thread gives it a
// moment and then fails, as a frozen window is worse than a write that fails and says so. Other
// threads and helper processes have nobody waiting on them.
constexpr int kInterfaceLockWaitMs = 50;
constexpr int kBackgroundLockWaitMs = 3000;

int lockWaitMs()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread() ? kInterfaceLockWaitMs
                                                                            : kBackgroundLockWaitMs;
}

// Why the file's content cannot be the basis of a write, in the system's words.
QString unusableReason(const SettingsDocument& document)
{
    if (document.kind == FileKind::Missing) return qt_error_string(ENOENT);
    if (document.error) return qt_error_string(document.error);
    return document.kind == FileKind::NotRegular ? QStringLiteral("Not a regular file")
                                                 : qt_error_string(EIO);
}

// A value or name is one line of the file: line breaks and NULs would split it or end it early.
QString oneLine(const QString& text)
{
    QString line = text;
    for (QChar& c : line)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(u'\0'))
            c = QLatin1Char(' ');
    return line;
}

bool readOnlyFile(const QFileInfo& info)
{
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

// Anything at all at the path, a FIFO or a link to nothing included.
bool entryExists(const QString& native)
{
    struct stat info;
    return ::lstat(QFile::encodeName(native).constData(), &info) == 0;
}

// The writes of sPutINISettingSoon that wait for their timer, oldest first, one per file, section
// and key. Taken whole by the flush, so a write the flush makes (which flushes first) finds none.
struct PendingSetting {
    QString section;
    QString key;
    QString value;
    QString file;
};

QMutex& pendingLock()
{
    static QMutex lock;
    return lock;
}

QList<PendingSetting>& pendingSettings()
{
    static QList<PendingSetting> pending;
    return pending;
}

// The single-shot timer that makes the pending writes once changes stop; null without an
// application. It lives as long as the application, which also flushes when about to quit.
QTimer* pendingTimer()
{
    static QPointer<QTimer> timer;
    if (timer) return timer;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) return nullptr;
    timer = new QTimer(application);
    timer->setSingleShot(true);
    timer->setInterval(kSettingWriteDelayMs);
    QObject::connect(timer, &QTimer::timeout, [] { flushPendingSettings(); });
    QObject::connect(application, &QCoreApplication::aboutToQuit, timer,
                     [] { flushPendingSettings(); });
    return timer;
}

} // namespace

void sPutINISettingSoon(const QString& section, const QString& key, const QString& value,
                        const QString& file)
{
    QTimer* timer = pendingTimer();
    if (!timer) {
        sPutINISetting(section, key, value, file);
        return;
    }
    {
        const QMutexLocker locked(&pendingLock());
        QList<PendingSetting>& pending = pendingSettings();
        pending.removeIf([&](const PendingSetting& write) {
            return write.key == key && write.section == section && write.file == file;
        });
        pending.append({section, key, value, file});
    }
    timer->start();
}

void flushPendingSettings()
{
    QList<PendingSetting> writes;
    {
        const QMutexLocker locked(&pendingLock());
        if (pendingSettings().isEmpty()) return;
        writes.swap(pendingSettings());
    }
    for (const PendingSetting& write : writes)
        sPutINISetting(write.section, write.key, write.value, write.file);
}

bool settingsWritePending()
{
    const QMutexLocker locked(&pendingLock());
    return !pendingSettings().isEmpty();
}

void getToolSettingsFile()
{
    attempt(kUnit.site("getToolSettingsFile"), [] {
        gblSettingsDir = fSpecialFolder(kFolderAppData) + gblWidgetFolderName;
        gblSettingsFile = gblSettingsDir + QStringLiteral("\\settings.ini");
        if (!fDirExists(gblSettingsDir)) {
            // Missing parents are made too: a fresh account may not have its config folder yet.
            if (!QDir().mkpath(nativePath(gblSettingsDir))) throw RuntimeError(Err::PathNotFound);
        }
        // Whatever stands at the path stays: a link or a FIFO put there by the user is not ours
        // to replace, and reads treat anything but a regular file as a missing one.
        const QString native = nativePath(gblSettingsFile);
        if (!entryExists(native)) {
            QFile file(native);
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !entryExists(native))
                throw RuntimeError(Err::PathFileAccess);
            forgetSettingsDocument(native);
        }
    });
}

QString fGetINISetting(const QString& section, const QString& key, const QString& file)
{
    QString result;
    attempt(kUnit.site("fGetINISetting"), [&] {
        result = documentValue(currentSettingsDocument(nativePath(file)), section, key)
                     .value_or(QString());
    });
    return result;
}

bool sPutINISettings(const QString& section, const QList<SettingChange>& changes,
                     const QString& file, QString* reason)
{
    return sPutINISettingsHolding(section, changes, file, reason, nullptr);
}

bool sPutINISettingsHolding(const QString& section, const QList<SettingChange>& changes,
                            const QString& file, QString* reason, std::optional<FileStamp>* holding)
{
    // A write asked for earlier comes first, so this one wins over it.
    flushPendingSettings();
    QString why;
    bool written = false;
    if (holding) holding->reset();
    attempt(kUnit.site("sPutINISettings"), [&] {
        const QString native = nativePath(file);
        if (native.isEmpty() || !QFileInfo(QFileInfo(native).absolutePath()).isDir()) {
            why = qt_error_string(ENOENT);
            return;
        }

        QList<const SettingChange*> wanted;
        for (const SettingChange& change : changes) {
            if (!change.restated) noteSettingChanged(native, change.key);
            if (!change.restated || mayRestateSetting(native, change.key)) wanted.append(&change);
        }
        if (wanted.isEmpty()) {
            written = true;
            return;
        }

        // Read, change and replace under one lock, so two copies writing at once keep both keys;
        // the new text goes to a temporary file renamed into place, so nobody ever reads half a
        // file and a crash leaves the old one whole.
        const FileLock lock(native + QStringLiteral(".lock"), lockWaitMs());
        if (!lock.locked()) {
            why = lock.error() == EWOULDBLOCK ? QStringLiteral("Locked by another program")
                                              : qt_error_string(lock.error());
            return;
        }
        if (readOnlyFile(QFileInfo(native))) {
            why = qt_error_string(EACCES);
            return;
        }

        // Always the file as it is now, never a snapshot: another copy may have written since.
        // Only a file read whole is a basis for the new one; what cannot be read stays as it is.
        SettingsDocument document = loadSettingsDocument(native);
        if (document.kind != FileKind::Regular) {
            why = unusableReason(document);
            return;
        }

        SettingsText& text = document.text;
        const QByteArray sectionBytes = bytesOfName(oneLine(section), text.encoding);
        QByteArray updated = text.lines;
        for (const SettingChange* change : wanted) {
            const QByteArray keyBytes = bytesOfName(oneLine(change->key), text.encoding);
            std::optional<QByteArray> valueBytes;
            if (change->value)
                valueBytes = bytesOfValue(oneLine(*change->value), text.encoding,
                                          iniLookup(updated, sectionBytes, keyBytes));
            updated = iniUpdate(updated, sectionBytes, keyBytes, valueBytes);
        }
        if (updated == text.lines) {
            written = true;
            if (holding && wanted.size() == changes.size()) *holding = document.stamp;
            return;
        }

        text.lines = std::move(updated);
        int error = 0;
        if (replaceSettingsBytes(native, encodeSettingsText(text), &error)) {
            written = true;
            settingsDocumentWritten(native, document);
            // Still under the lock: no writer that takes it can have come in between.
            FileStamp stamp;
            if (probeSettingsFile(native, &stamp) == FileKind::Regular) {
                document.stamp = stamp;
                settingsDocumentReplaced(native, document);
                if (holding && wanted.size() == changes.size()) *holding = stamp;
            }
        } else {
            why = qt_error_string(error);
            forgetSettingsDocument(native);
        }
    });
    if (reason) *reason = why;
    return written;
}

void sPutINISetting(const QString& section, const QString& key, const std::optional<QString>& value,
                    const QString& file)
{
    QString reason;
    if (sPutINISettings(section, {SettingChange{key, value}}, file, &reason)) return;
    // Commands write as they go, a wheel notch at a time: a box for each would be worse than the
    // lost key. Said once per file and reason, where a terminal or the session's log sees it.
    static QSet<QString> told;
    const QString native = nativePath(file);
    if (told.contains(native + reason)) return;
    told.insert(native + reason);
    std::fprintf(stderr, "Zavozi: a setting could not be saved to %s: %s.\n",
                 QFile::encodeName(native).constData(), reason.toLocal8Bit().constData());
    std::fflush(stderr);
}

bool fFExists(const QString& path)
{
    return platform().fileExists(nativePath(path));
}

bool fDirExists(const QString& path)
{
    return platform().dirExists(nativePath(path));
}

QString fSpecialFolder(int folderCode)
{
    // Only the application-data folder is asked for; on this system it is the user's
    // configuration folder.
    QString folder = folderCode == kFolderAppData ? platform().configFolder() : QString();
    if (folder.endsWith(QLatin1Char('\\')) ||
        (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))))
        folder.chop(1);
    return folder;
}

void savestring(quint32 hive, const QString& keyPath, const QString& valueName, const QString& text)
{
    // The one value the program stores is the logon-start entry of the current user.
    if (hive == kHiveCurrentUser && keyPath.compare(kRunKeyPath, Qt::CaseInsensitive) == 0)
        platform().setLogonStart(valueName, text);
}
