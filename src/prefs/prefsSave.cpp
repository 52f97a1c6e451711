#include "prefs/planetPrefs.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "display/mainWindow.h"
#include "platform/platform.h"
#include "settings/settingsFile.h"
#include "settings/settingsKeys.h"

namespace {

// Written in this order on every Save, each from its setting in memory. Some are edited
// elsewhere (the font by the font dialog, the last tab by the tab bar, the widget's place by the
// widget), and Save writes what memory holds for them.
const char* const kSaveOrder[] = {"enableTooltips",
                                  "enableBalloonTooltips",
                                  "showTaskbar",
                                  "gaugeSize",
                                  "scrollWheelDirection",
                                  "gaugeFunctions",
                                  "planetSelection",
                                  "aspectHidden",
                                  "widgetPosition",
                                  "widgetLandscape",
                                  "widgetPortrait",
                                  "prefsFont",
                                  "prefsFontSize",
                                  "prefsFontItalics",
                                  "prefsFontColour",
                                  "windowLevel",
                                  "preventDragging",
                                  "opacity",
                                  "widgetHidden",
                                  "hidingTime",
                                  "ignoreMouse",
                                  "startup",
                                  "enableSounds",
                                  "lastSelectedTab",
                                  "debug",
                                  "dblClickCommand",
                                  "openFile",
                                  "defaultEditor",
                                  "maximiseFormX",
                                  "maximiseFormY",
                                  "landscapeHoffset",
                                  "landscapeYoffset",
                                  "portraitHoffset",
                                  "portraitYoffset"};

} // namespace

void planetPrefs::btnSave_Click()
{
    attempt(kPrefsUnit.site("btnSave_Click"), [this] {
        copyControlsToSettings();

        // The logon entry starts the program that runs now: installed, the program folder holds
        // only its content.
        const QString command =
            gblStartup == QLatin1String("1")
                ? QLatin1Char('"') + platform().executablePath() + QLatin1Char('"')
                : QString();
        savestring(kHiveCurrentUser, kRunKeyPath, QStringLiteral("ZadiviRadivi"), command);

        if (fFExists(gblSettingsFile)) {
            for (const char* key : kSaveOrder)
                sPutINISetting(gblSettingsSection, QString::fromLatin1(key),
                               *settingKey(key).global, gblSettingsFile);
        }

        setPrefsTooltips();
        adjustMainControls();
        activateWindow();
        setFocus();
        btnSave->setEnabled(false);
    });
}
