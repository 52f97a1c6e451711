#include "settings/settingsFile.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "platform/platform.h"
#include "platform/fileLock.h"
#include "platform/systemPath.h"
#include "settings/iniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr const char* kUnit = "modSettings";

// How long a writer waits for another copy's write to finish before giving up.
constexpr int kLockTimeoutMs = 3000;

QByteArray readWhole(const QString& native)
{
    QFile file(native);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// A value or name is one line of the file: line breaks and NULs would split it or end it early.
QByteArray oneLine(const QString& text)
{
    QByteArray bytes = text.toLocal8Bit();
    for (char& c : bytes)
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    return bytes;
}

bool readOnlyFile(const QFileInfo& info)
{
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

} // namespace

void getToolSettingsFile()
{
    attempt({"getToolSettingsFile", kUnit}, [] {
        gblSettingsDir = fSpecialFolder(kFolderAppData) + gblWidgetFolderName;
        gblSettingsFile = gblSettingsDir + QStringLiteral("\\settings.ini");
        if (!fDirExists(gblSettingsDir)) {
            // Missing parents are made too: a fresh account may not have its config folder yet.
            if (!QDir().mkpath(nativePath(gblSettingsDir))) throw RuntimeError(Err::PathNotFound);
        }
        if (!fFExists(gblSettingsFile)) {
            QFile file(nativePath(gblSettingsFile));
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !file.exists())
                throw RuntimeError(Err::PathFileAccess);
        }
    });
}

QString fGetINISetting(const QString& section, const QString& key, const QString& file)
{
    QString result;
    attempt({"fGetINISetting", kUnit}, [&] {
        const std::optional<QByteArray> value =
            iniLookup(readWhole(nativePath(file)), section.toLocal8Bit(), key.toLocal8Bit());
        if (!value) return;
        result = QString::fromLocal8Bit(*value);
        if (result.size() > kMaxSettingLength) {
            qsizetype cut = kMaxSettingLength;
            if (result.at(cut - 1).isHighSurrogate()) --cut; // never half a character
            result.truncate(cut);
        }
    });
    return result;
}

void sPutINISetting(const QString& section, const QString& key,
                    const std::optional<QString>& value, const QString& file)
{
    attempt({"sPutINISetting", kUnit}, [&] {
        const QString native = nativePath(file);
        if (native.isEmpty() || !QFileInfo(QFileInfo(native).absolutePath()).isDir()) return;

        // Read, change and replace under one lock, so two copies writing at once keep both keys;
        // the new text goes to a temporary file renamed into place, so nobody ever reads half a
        // file and a crash leaves the old one whole.
        const FileLock lock(native + QStringLiteral(".lock"), kLockTimeoutMs);
        if (!lock.locked() || readOnlyFile(QFileInfo(native))) return;

        const QByteArray old = readWhole(native);
        const std::optional<QByteArray> bytes =
            value ? std::optional<QByteArray>(oneLine(*value)) : std::nullopt;
        const QByteArray updated = iniUpdate(old, oneLine(section), oneLine(key), bytes);
        if (updated == old) return;

        QSaveFile out(native);
        if (!out.open(QIODevice::WriteOnly)) return;
        if (out.write(updated) != updated.size()) {
            out.cancelWriting();
            return;
        }
        out.commit();
    });
}

bool fFExists(const QString& path)
{
    bool exists = false;
    attempt({"fFExists", kUnit}, [&] { exists = platform().fileExists(nativePath(path)); });
    return exists;
}

bool fDirExists(const QString& path)
{
    bool exists = false;
    attempt({"fDirExists", kUnit}, [&] { exists = platform().dirExists(nativePath(path)); });
    return exists;
}

QString fSpecialFolder(int folderCode)
{
    QString folder;
    attempt({"fSpecialFolder", kUnit}, [&] {
        // Only the application-data folder is asked for; on this system it is the user's
        // configuration folder.
        if (folderCode == kFolderAppData) folder = platform().configFolder();
        if (folder.endsWith(QLatin1Char('\\')) || (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))))
            folder.chop(1);
    });
    return folder;
}

void savestring(quint32 hive, const QString& keyPath, const QString& valueName,
                const QString& text)
{
    attempt({"savestring", kUnit},
            [&] {
                // The one value the program stores is the logon-start entry of the current user.
                if (hive == kHiveCurrentUser && keyPath.compare(kRunKeyPath, Qt::CaseInsensitive) == 0)
                    platform().setLogonStart(valueName, text);
            });
}
