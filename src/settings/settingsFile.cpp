#include "settings/settingsFile.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "platform/fileLock.h"
#include "platform/platform.h"
#include "platform/systemPath.h"
#include "settings/iniFile.h"
#include "settings/settingsDocument.h"
#include "settings/settingsSnapshot.h"
#include "settings/settingsStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

constexpr ErrorUnit kUnit{"modSettings"};

// How long a writer waits for another copy's write to finish before giving up.
constexpr int kLockTimeoutMs = 3000;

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

} // namespace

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

void sPutINISetting(const QString& section, const QString& key, const std::optional<QString>& value,
                    const QString& file)
{
    attempt(kUnit.site("sPutINISetting"), [&] {
        const QString native = nativePath(file);
        if (native.isEmpty() || !QFileInfo(QFileInfo(native).absolutePath()).isDir()) return;

        // Read, change and replace under one lock, so two copies writing at once keep both keys;
        // the new text goes to a temporary file renamed into place, so nobody ever reads half a
        // file and a crash leaves the old one whole.
        const FileLock lock(native + QStringLiteral(".lock"), kLockTimeoutMs);
        if (!lock.locked() || readOnlyFile(QFileInfo(native))) return;

        // Always the file as it is now, never a snapshot: another copy may have written since.
        // Only a file read whole is a basis for the new one; what cannot be read stays as it is.
        SettingsDocument document = loadSettingsDocument(native);
        if (document.kind != FileKind::Regular && document.kind != FileKind::Missing) return;

        SettingsText& text = document.text;
        const QByteArray sectionBytes = bytesOfName(oneLine(section), text.encoding);
        const QByteArray keyBytes = bytesOfName(oneLine(key), text.encoding);
        std::optional<QByteArray> valueBytes;
        if (value)
            valueBytes = bytesOfValue(oneLine(*value), text.encoding,
                                      iniLookup(text.lines, sectionBytes, keyBytes));
        QByteArray updated = iniUpdate(text.lines, sectionBytes, keyBytes, valueBytes);
        if (updated == text.lines) return;

        text.lines = std::move(updated);
        if (replaceSettingsBytes(native, encodeSettingsText(text))) {
            document.kind = FileKind::Regular;
            settingsDocumentWritten(native, document);
        } else {
            forgetSettingsDocument(native);
        }
    });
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
