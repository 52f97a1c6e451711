#include "prefs/window/planetPrefs.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "display/mainWindow.h"
#include "platform/logonStore.h"
#include "platform/platform.h"
#include "platform/systemPath.h"
#include "prefs/binding/storedPreferences.h"
#include "prefs/controls/prefsControls.h"
#include "settings/settingsFile.h"
#include "settings/settingsKeys.h"
#include "settings/storage/fileStorage.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>

void planetPrefs::btnSave_Click()
{
    attempt(kPrefsUnit.site("btnSave_Click"), [this] {
        mBound.copyToSettings();

        // The logon entry starts the program that runs now: installed, the program folder holds
        // only its content.
        const QString command =
            gblStartup == QLatin1String("1")
                ? QLatin1Char('"') + platform().executablePath() + QLatin1Char('"')
                : QString();
        const QString entryName = QStringLiteral("ZadiviRadivi");
        QString entryReason;
        const bool entrySaved =
            savestring(kHiveCurrentUser, kRunKeyPath, entryName, command, &entryReason);
        if (!entrySaved) {
            // The box and the file say what the entry in place does, not what was asked of it.
            const bool starts = platform().startsAtLogon(entryName);
            gblStartup = starts ? QStringLiteral("1") : QStringLiteral("0");
            const QSignalBlocker quiet(generalPanel.chkGenStartup);
            generalPanel.chkGenStartup->setCheckState(starts ? Qt::Checked : Qt::Unchecked);
        }

        bool saved = true;
        QString reason;
        // Only a path with nothing at all is passed over; a folder or FIFO there is a Save that
        // failed, and the user hears of it.
        if (probeSettingsFile(nativePath(gblSettingsFile), nullptr) != FileKind::Missing) {
            // One change of the file: a Save is stored whole or not at all, and another copy
            // holding the lock costs one short wait, not one per key. A key whose control the
            // user left alone is the value in memory, written again.
            QList<SettingChange> changes;
            for (const char* key : savedKeys()) {
                const QString* global = settingKey(key).global;
                changes.append(
                    {QString::fromLatin1(key), *global, !mBound.changedInWindow(global)});
            }
            saved = sPutINISettings(gblSettingsSection, changes, gblSettingsFile, &reason);
        }

        setPrefsTooltips();
        adjustMainControls();
        QStringList faults;
        if (!entrySaved) {
            QString box = generalPanel.chkGenStartup->text();
            box.remove(QLatin1String(" *"));
            faults.append(QStringLiteral("The logon entry could not be saved to %1: %2. \"%3\" "
                                         "shows what the entry in place does.")
                              .arg(autostartEntryPath(platform().configFolder(), entryName),
                                   entryReason, box));
        }
        if (!saved) {
            // Save stays enabled, so the user can try again once the cause is dealt with.
            faults.append(QStringLiteral("The settings could not be saved to %1: %2. Your "
                                         "changes are still in the window.")
                              .arg(nativePath(gblSettingsFile), reason));
        }
        if (!faults.isEmpty())
            platform().inform(faults.join(QLatin1Char(' ')), kProgramTitle, MessageIcon::Warning);
        activateWindow();
        // The focus stays on the control that had it, with its ring as it was. Save itself goes
        // grey, and hands the focus to Close beside it rather than to the window, where no ring
        // shows it.
        if (saved) {
            const bool onSave = focusWidget() == btnSave;
            btnSave->setEnabled(false);
            if (onSave || !focusWidget() || focusWidget() == this)
                btnCancel->setFocus(Qt::OtherFocusReason);
        }
    });
}
