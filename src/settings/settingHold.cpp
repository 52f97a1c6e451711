#include "settings/settingHold.h"

#include "core/errorReport.h"
#include "platform/systemPath.h"
#include "settings/settingsTrust.h"

namespace {

// Reported as the settings routine it stands in for.
constexpr ErrorUnit kUnit{"modSettings"};

bool sameChanges(const QList<SettingChange>& a, const QList<SettingChange>& b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].key != b[i].key || a[i].value != b[i].value || a[i].restated != b[i].restated)
            return false;
    return true;
}

} // namespace

bool SettingHold::put(const QString& section, const QList<SettingChange>& changes,
                      const QString& file)
{
    bool held = false;
    attempt(kUnit.site("sPutINISettings"), [&] {
        // What changes in the folder from now on is told at the next put.
        const bool folderChanged =
            mFolder.fileMayHaveChanged(QString(file).replace(QLatin1Char('\\'), QLatin1Char('/')));
        if (!mStamp || file != mFile || section != mSection || !sameChanges(changes, mChanges))
            return;
        // Nothing changed in the folder since the file was seen holding these values: it still
        // does.
        held = !folderChanged;
        if (!held) {
            FileStamp now;
            mNative = nativePath(file);
            held = probeSettingsFile(mNative, &now) == FileKind::Regular && now == *mStamp;
        }
        // A change the program made counts as made, whether or not the file needed it.
        if (held)
            for (const SettingChange& change : changes)
                if (!change.restated) noteSettingChanged(mNative, change.key);
    });
    if (held) return true;

    mFile = file;
    mSection = section;
    mChanges = changes;
    const bool written = sPutINISettingsHolding(section, changes, file, nullptr, &mStamp);
    if (mStamp) mNative = nativePath(file);
    return written;
}
