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

// The file as the folder's watch names it.
QString watchedPath(const QString& file)
{
    return QString(file).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

bool SettingHold::put(const QString& section, const QList<SettingChange>& changes,
                      const QString& file)
{
    bool held = false;
    attempt(kUnit.site("sPutINISettings"), [&] {
        // What changes in the folder from now on is told at the next put.
        const bool folderChanged = mFolder.fileMayHaveChanged(watchedPath(file));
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
    if (mStamp) {
        mNative = nativePath(file);
        // The write itself shows in the folder's watch: told now, it is not taken for a change at
        // the next put, which then needs no look at the file. A change made by somebody else
        // since the write is seen all the same: the file is looked at once more, after the
        // watch was read, and anything later shows in the watch.
        mFolder.fileMayHaveChanged(watchedPath(file));
        FileStamp now;
        if (probeSettingsFile(mNative, &now) != FileKind::Regular || !(now == *mStamp))
            mStamp.reset();
    }
    return written;
}
