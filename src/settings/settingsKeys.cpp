/*
 * Holds the table that ties each settings key to the global string it fills, its default and how
 * start-up treats it, and the routines built on that table. readSettingsFile walks the table once
 * inside one OneSettingsReading, so every key comes from a single reading of the file.
 * validateInputs gives each empty setting that has a default its default value. settingKey looks
 * rows up by their exact spelling.
 */
#include "settings/settingsKeys.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "settings/settingsFile.h"
#include "settings/settingsFileState.h"

namespace {

// Failures inside readSettingsFile are attributed to this unit name.
constexpr ErrorUnit kUnit{"modSettingsKeys"};

// clang-format off
const SettingKey kKeys[] = {
    {"startup", &gblStartup, "1", KeyLoad::FromFile},
    {"gaugeFunctions", &gblGaugeFunctions, "1", KeyLoad::FromFile},
    {"planetSelection", &gblSelectedPlanet, "0", KeyLoad::FromFile},
    {"enableTooltips", &gblEnableTooltips, "1", KeyLoad::FromFile},
    {"enableBalloonTooltips", &gblEnableBalloonTooltips, "1", KeyLoad::FromFile},
    {"showTaskbar", &gblShowTaskbar, "0", KeyLoad::FromFile},
    {"gaugeSize", &gblGaugeSize, "25", KeyLoad::FromFile},
    {"scrollWheelDirection", &gblScrollWheelDirection, "1", KeyLoad::FromFile},
    {"aspectHidden", &gblAspectHidden, "0", KeyLoad::FromFile},
    {"widgetPosition", &gblWidgetPosition, "0", KeyLoad::FromFile},
    {"widgetLandscape", &gblWidgetLandscape, "0", KeyLoad::FromFile},
    {"widgetPortrait", &gblWidgetPortrait, "0", KeyLoad::FromFile},
    {"landscapeHoffset", &gblLandscapeHoffset, nullptr, KeyLoad::FromFile},
    {"landscapeYoffset", &gblLandscapeYoffset, nullptr, KeyLoad::FromFile},
    {"portraitHoffset", &gblPortraitHoffset, nullptr, KeyLoad::FromFile},
    {"portraitYoffset", &gblPortraitYoffset, nullptr, KeyLoad::FromFile},
    {"vLocationPercPrefValue", &gblVLocationPercPrefValue, nullptr, KeyLoad::FromFile},
    {"hLocationPercPrefValue", &gblHLocationPercPrefValue, nullptr, KeyLoad::FromFile},
    {"prefsFont", &gblPrefsFont, "times new roman", KeyLoad::FromFile},
    {"prefsFontSize", &gblPrefsFontSize, "8", KeyLoad::FromFile},
    {"prefsFontItalics", &gblPrefsFontItalics, "false", KeyLoad::FromFile},
    {"prefsFontColour", &gblPrefsFontColour, "0", KeyLoad::FromFile},
    {"enableSounds", &gblEnableSounds, "1", KeyLoad::FromFile},
    {"debug", &gblDebug, "0", KeyLoad::FromFile},
    {"dblClickCommand", &gblDblClickCommand, nullptr, KeyLoad::FromFile},
    {"openFile", &gblOpenFile, nullptr, KeyLoad::FromFile},
    {"defaultEditor", &gblDefaultEditor, nullptr, KeyLoad::FromFile},
    {"maximiseFormX", &gblMaximiseFormX, nullptr, KeyLoad::FromFile},
    {"maximiseFormY", &gblMaximiseFormY, nullptr, KeyLoad::FromFile},
    {"lastSelectedTab", &gblLastSelectedTab, "general", KeyLoad::FromFile},
    {"skinTheme", &gblSkinTheme, "dark", KeyLoad::FromFile},
    {"windowLevel", &gblWindowLevel, "1", KeyLoad::FromFile},
    {"preventDragging", &gblPreventDragging, "0", KeyLoad::FromFile},
    {"opacity", &gblOpacity, "100", KeyLoad::FromFile},
    // The widget always starts visible, whatever the file says.
    {"widgetHidden", &gblWidgetHidden, "0", KeyLoad::DefaultOnRead},
    {"hidingTime", &gblHidingTime, "0", KeyLoad::FromFile},
    {"ignoreMouse", &gblIgnoreMouse, "0", KeyLoad::FromFile},
    {"firstTimeRun", &gblFirstTimeRun, "true", KeyLoad::FromFile},
    {"formXPos", &gblFormXPos, nullptr, KeyLoad::NotRead},
    {"formYPos", &gblFormYPos, nullptr, KeyLoad::NotRead},
    {"unhide", &gblUnhide, nullptr, KeyLoad::NotRead},
};
// clang-format on

} // namespace

// The whole table as a view, with the rows in the order start-up reads them.
std::span<const SettingKey> settingKeys()
{
    return kKeys;
}

const SettingKey& settingKey(const char* key)
{
    // A linear scan with an exact, case-sensitive comparison: "GaugeSize" finds no row, so the
    // scan ends in the throw below.
    for (const SettingKey& row : kKeys)
        if (qstrcmp(row.key, key) == 0) return row;
    throw RuntimeError(Err::InvalidProcedureCall);
}

void readSettingsFile(const QString& section, const QString& file)
{
    attempt(kUnit.site("readSettingsFile"), [&] {
        // One reading of the file serves every key.
        const OneSettingsReading reading;
        // Anything but a regular file counts as no file: the settings keep their defaults, and
        // until a later reading succeeds those defaults are never written back.
        SettingsFileState& settings = SettingsFileState::named(file);
        // document() flushes pending writes and reads the file; with the reading open, it keeps
        // that document for the fGetINISetting calls below.
        const bool good = settings.document().kind == FileKind::Regular;
        // Recorded before the early return, so a failed reading is noted as well as a good one.
        settings.noteRead(good);
        if (!good) return;
        for (const SettingKey& row : kKeys) {
            // NotRead rows, such as formXPos, leave their globals as they already are; a FromFile
            // key missing from the file reads as empty.
            if (row.load == KeyLoad::FromFile)
                *row.global = fGetINISetting(section, QString::fromLatin1(row.key), file);
            else if (row.load == KeyLoad::DefaultOnRead)
                *row.global = QString::fromLatin1(row.defaultValue);
        }
    });
}

void validateInputs()
{
    // Example: an empty gaugeSize becomes "25", while an empty landscapeHoffset stays empty
    // because its default is nullptr; a non-empty value is kept as it is.
    for (const SettingKey& row : kKeys)
        if (row.defaultValue && row.global->isEmpty())
            *row.global = QString::fromLatin1(row.defaultValue);
}
