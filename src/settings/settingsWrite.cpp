#include "settings/settingsWrite.h"

#include "platform/fileLock.h"
#include "settings/text/iniText.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <cerrno>

namespace {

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

// The text's lines with the changes made, in order. The text is walked and copied once for all
// the keys, not once per key: a Save of a large file would otherwise copy it for every key.
QByteArray changedLines(const SettingsText& text, const QString& section,
                        const QList<const SettingChange*>& changes)
{
    const QByteArray sectionBytes = bytesOfName(oneLine(section), text.encoding);
    QList<QByteArray> keyBytes;
    QList<QByteArrayView> keys;
    keyBytes.reserve(changes.size());
    for (const SettingChange* change : changes)
        keyBytes.append(bytesOfName(oneLine(change->key), text.encoding));
    for (const QByteArray& key : keyBytes) keys.append(key);

    // A key named twice is changed twice, one change after the other.
    if (iniKeysRepeat(keys)) {
        QByteArray updated = text.lines;
        for (qsizetype k = 0; k < changes.size(); ++k) {
            std::optional<QByteArray> valueBytes;
            if (changes[k]->value)
                valueBytes = bytesOfValue(oneLine(*changes[k]->value), text.encoding,
                                          iniLookup(updated, sectionBytes, keys[k]));
            updated = iniUpdate(updated, sectionBytes, keys[k], valueBytes);
        }
        return updated;
    }

    // A value replaced keeps the encoding of the one it replaces.
    const QList<std::optional<QByteArray>> replaced = iniLookupAll(text.lines, sectionBytes, keys);
    QList<IniChange> lineChanges;
    lineChanges.reserve(changes.size());
    for (qsizetype k = 0; k < changes.size(); ++k) {
        std::optional<QByteArray> valueBytes;
        if (changes[k]->value)
            valueBytes = bytesOfValue(oneLine(*changes[k]->value), text.encoding, replaced[k]);
        lineChanges.append({keys[k], std::move(valueBytes)});
    }
    return iniUpdateAll(text.lines, sectionBytes, lineChanges);
}

} // namespace

SettingsWriteResult writeSettingsFile(const QString& path, const QString& section,
                                      const QList<const SettingChange*>& changes)
{
    SettingsWriteResult result;
    const FileLock lock(path + QStringLiteral(".lock"), lockWaitMs());
    if (!lock.locked()) {
        result.reason = lock.error() == EWOULDBLOCK ? QStringLiteral("Locked by another program")
                                                    : qt_error_string(lock.error());
        return result;
    }
    if (readOnlyFile(QFileInfo(path))) {
        result.reason = qt_error_string(EACCES);
        return result;
    }

    // Always the file as it is now, never a copy: another copy may have written since. Only a
    // file read whole is a basis for the new one; what cannot be read stays as it is.
    SettingsDocument document = loadSettingsDocument(path);
    if (document.kind != FileKind::Regular) {
        result.reason = unusableReason(document);
        return result;
    }

    QByteArray updated = changedLines(document.text, section, changes);
    if (updated == document.text.lines) {
        result.outcome = SettingsWriteResult::Unchanged;
        result.document = std::move(document);
        return result;
    }

    document.text.lines = std::move(updated);
    int error = 0;
    if (!replaceSettingsBytes(path, encodeSettingsText(document.text), &error)) {
        result.outcome = SettingsWriteResult::FailedReplacing;
        result.reason = qt_error_string(error);
        return result;
    }
    result.outcome = SettingsWriteResult::Replaced;
    // Still under the lock: no writer that takes it can have come in between.
    FileStamp stamp;
    result.stamped = probeSettingsFile(path, &stamp) == FileKind::Regular;
    if (result.stamped) document.stamp = stamp;
    result.document = std::move(document);
    return result;
}
