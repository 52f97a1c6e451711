#include "settings/settingWatch.h"

#include "core/errorReport.h"
#include "platform/systemPath.h"
#include "settings/settingsDocument.h"
#include "settings/settingsFile.h"

namespace {

// Reported as the settings routine it stands in for.
constexpr ErrorUnit kUnit{"modSettings"};

} // namespace

QString SettingWatch::value(const QString& section, const QString& key, const QString& file)
{
    // A read gives what this process last asked to write.
    flushPendingSettings();
    attempt(kUnit.site("fGetINISetting"), [&] {
        QString path = file;
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Nothing changed in the folder since the last look: the file is as it was read.
        if (!mFolder.fileMayHaveChanged(path) && mStamp && path == mPath && section == mSection &&
            key == mKey)
            return;
        // A path that names the file as given is its own system path: one stat answers.
        FileStamp now;
        bool regular = probeSettingsFile(path, &now) == FileKind::Regular;
        if (!regular) {
            path = nativePath(file);
            regular = probeSettingsFile(path, &now) == FileKind::Regular;
        }
        if (regular && mStamp && *mStamp == now && path == mPath && section == mSection &&
            key == mKey)
            return;

        // What this process wrote last is not read back.
        std::optional<SettingsDocument> own;
        if (regular) own = ownSettingsDocument(path, now);
        const SettingsDocument document = own ? *std::move(own) : loadSettingsDocument(path);
        mValue = documentValue(document, section, key).value_or(QString());
        mPath = path;
        mSection = section;
        mKey = key;
        // A file too large to read stays so until it changes; any other failure to read may be
        // gone at the next look (too many open files, say).
        const bool lasting =
            document.kind == FileKind::Regular ||
            (document.kind == FileKind::Unreadable && document.stamp.size > kMaxSettingsFileBytes);
        if (lasting) mStamp = document.stamp;
        else mStamp.reset();
    });
    return mValue;
}
