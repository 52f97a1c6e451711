#include "settings/settingsFile.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "platform/platform.h"
#include "platform/privateFiles.h"
#include "platform/systemPath.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr ErrorUnit kUnit{"modSettings"};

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
            if (!makePrivateFolder(nativePath(gblSettingsDir)))
                throw RuntimeError(Err::PathNotFound);
        }
        // Whatever stands at the path stays: a link or a FIFO put there by the user is not ours
        // to replace, and reads treat anything but a regular file as a missing one.
        const QString native = nativePath(gblSettingsFile);
        if (!entryExists(native)) {
            const int fd = createPrivateFile(QFile::encodeName(native), O_WRONLY | O_CLOEXEC);
            if (fd >= 0) ::close(fd);
            else if (!entryExists(native)) throw RuntimeError(Err::PathFileAccess);
            SettingsFileState::named(gblSettingsFile).forgetDocument();
        }
    });
}

QString fGetINISetting(const QString& section, const QString& key, const QString& file)
{
    QString result;
    attempt(kUnit.site("fGetINISetting"), [&] {
        result = documentValue(SettingsFileState::named(file).document(), section, key)
                     .value_or(QString());
    });
    return result;
}

QString fGetINISettingWatched(const QString& section, const QString& key, const QString& file)
{
    return SettingsFileState::named(file).watchedValue(section, key);
}

bool sPutINISettings(const QString& section, const QList<SettingChange>& changes,
                     const QString& file, QString* reason)
{
    return SettingsFileState::named(file).put(section, changes, reason);
}

void sPutINISetting(const QString& section, const QString& key, const std::optional<QString>& value,
                    const QString& file)
{
    SettingsFileState::named(file).putOrReport(section, key, value);
}

void sPutINISettingSoon(const QString& section, const QString& key, const QString& value,
                        const QString& file)
{
    SettingsFileState::named(file).putSoon(section, key, value);
}

void flushPendingSettings()
{
    SettingsFileState::flushPending();
}

bool settingsWritePending()
{
    return SettingsFileState::writesPending();
}

bool sHoldINISettings(const QString& section, const QList<SettingChange>& changes,
                      const QString& file)
{
    return SettingsFileState::named(file).hold(section, changes);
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

bool savestring(quint32 hive, const QString& keyPath, const QString& valueName, const QString& text,
                QString* reason)
{
    // The one value the program stores is the logon-start entry of the current user.
    if (hive == kHiveCurrentUser && keyPath.compare(kRunKeyPath, Qt::CaseInsensitive) == 0)
        return platform().setLogonStart(valueName, text, reason);
    if (reason) *reason = qt_error_string(EINVAL);
    return false;
}
