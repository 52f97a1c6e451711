#include "prefs/planetPrefs.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "display/mainWindow.h"
#include "platform/platform.h"
#include "settings/settingsFile.h"

#include <utility>

namespace {

// Written in this order on every Save, each from its setting in memory.
const std::pair<const char*, QString*> kSavedKeys[] = {
    {"enableTooltips", &gblEnableTooltips},
    {"enableBalloonTooltips", &gblEnableBalloonTooltips},
    {"showTaskbar", &gblShowTaskbar},
    {"gaugeSize", &gblGaugeSize},
    {"scrollWheelDirection", &gblScrollWheelDirection},
    {"gaugeFunctions", &gblGaugeFunctions},
    {"planetSelection", &gblSelectedPlanet},
    {"aspectHidden", &gblAspectHidden},
    {"widgetPosition", &gblWidgetPosition},
    {"widgetLandscape", &gblWidgetLandscape},
    {"widgetPortrait", &gblWidgetPortrait},
    {"prefsFont", &gblPrefsFont},
    {"prefsFontSize", &gblPrefsFontSize},
    {"prefsFontItalics", &gblPrefsFontItalics},
    {"prefsFontColour", &gblPrefsFontColour},
    {"windowLevel", &gblWindowLevel},
    {"preventDragging", &gblPreventDragging},
    {"opacity", &gblOpacity},
    {"widgetHidden", &gblWidgetHidden},
    {"hidingTime", &gblHidingTime},
    {"ignoreMouse", &gblIgnoreMouse},
    {"startup", &gblStartup},
    {"enableSounds", &gblEnableSounds},
    {"lastSelectedTab", &gblLastSelectedTab},
    {"debug", &gblDebug},
    {"dblClickCommand", &gblDblClickCommand},
    {"openFile", &gblOpenFile},
    {"defaultEditor", &gblDefaultEditor},
    {"maximiseFormX", &gblMaximiseFormX},
    {"maximiseFormY", &gblMaximiseFormY},
    {"landscapeHoffset", &gblLandscapeHoffset},
    {"landscapeYoffset", &gblLandscapeYoffset},
    {"portraitHoffset", &gblPortraitHoffset},
    {"portraitYoffset", &gblPortraitYoffset},
};

QString listIndex(const QComboBox* list)
{
    return QString::number(list->currentIndex());
}

} // namespace

void planetPrefs::btnSave_Click()
{
    attempt({"btnSave_Click", "planetPrefs", UnitKind::Form}, [this] {
        gblEnableTooltips = checkValue(chkEnableTooltips);
        gblEnableBalloonTooltips = checkValue(chkEnableBalloonTooltips);
        gblShowTaskbar = checkValue(chkShowTaskbar);
        gblGaugeSize = QString::number(sliGaugeSize->value());
        gblScrollWheelDirection = listIndex(cmbScrollWheelDirection);
        gblGaugeFunctions = checkValue(chkGaugeFunctions);
        gblStartup = checkValue(chkGenStartup);
        gblEnableSounds = checkValue(chkEnableSounds);
        gblDebug = listIndex(cmbDebug);
        gblDblClickCommand = txtDblClickCommand->text();
        gblOpenFile = txtOpenFile->text();
        gblDefaultEditor = txtDefaultEditor->text();
        gblAspectHidden = listIndex(cmbAspectHidden);
        gblWidgetPosition = listIndex(cmbWidgetPosition);
        gblWidgetLandscape = listIndex(cmbWidgetLandscape);
        gblWidgetPortrait = listIndex(cmbWidgetPortrait);
        gblLandscapeHoffset = txtLandscapeHoffset->text();
        gblLandscapeYoffset = txtLandscapeVoffset->text();
        gblPortraitHoffset = txtPortraitHoffset->text();
        gblPortraitYoffset = txtPortraitYoffset->text();
        gblPrefsFont = txtPrefsFont->text();
        gblPrefsFontSize = txtPrefsFontSize->text();
        gblWindowLevel = listIndex(cmbWindowLevel);
        gblPreventDragging = checkValue(chkPreventDragging);
        gblOpacity = QString::number(sliOpacity->value());
        gblWidgetHidden = checkValue(chkWidgetHidden);
        gblHidingTime = listIndex(cmbHidingTime);
        gblIgnoreMouse = checkValue(chkIgnoreMouse);

        // The logon entry names the program by its fixed name, whatever the running file is called.
        const QString command = gblStartup == QLatin1String("1")
                                    ? QStringLiteral("\"") + platform().programFolder() +
                                          QStringLiteral("\\Zavozi.exe\"")
                                    : QString();
        savestring(kHiveCurrentUser, kRunKeyPath, QStringLiteral("ZadiviRadivi"), command);

        if (fFExists(gblSettingsFile)) {
            for (const auto& [key, value] : kSavedKeys)
                sPutINISetting(gblSettingsSection, QString::fromLatin1(key), *value, gblSettingsFile);
        }

        setPrefsTooltips();
        adjustMainControls();
        activateWindow();
        setFocus();
        btnSave->setEnabled(false);
    });
}
