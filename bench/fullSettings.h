#pragma once
// A settings file as a long-used installation has it: every key of the vocabulary, written
// through the program's own writer, so the benchmarks read and write the program's own layout.

#include "core/globals.h"
#include "settings/settingsFile.h"
#include "settings/settingsKeys.h"

#include <QHash>
#include <QString>

// Values such an installation would hold; keys not named here take their default (or "0").
inline const QHash<QString, QString>& realisticSettingValues()
{
    static const QHash<QString, QString> values = {
        {"planetSelection", "3"},
        {"gaugeSize", "25"},
        {"landscapeHoffset", "1520"},
        {"landscapeYoffset", "80"},
        {"portraitHoffset", "900"},
        {"portraitYoffset", "120"},
        {"vLocationPercPrefValue", "12.5"},
        {"hLocationPercPrefValue", "80.25"},
        {"prefsFont", "DejaVu Sans"},
        {"prefsFontSize", "9"},
        {"dblClickCommand", "/usr/bin/gnome-system-monitor"},
        {"openFile", "/home/user/Documents/planet notes.txt"},
        {"defaultEditor", "/usr/bin/code"},
        {"maximiseFormX", "840"},
        {"maximiseFormY", "660"},
        {"firstTimeRun", "false"},
        {"formXPos", "22200"},
        {"formYPos", "1440"},
        {"unhide", "false"},
    };
    return values;
}

// Writes every key to gblSettingsFile; `overrides` replace the realistic values.
inline void writeEveryKey(const QHash<QString, QString>& overrides = {})
{
    for (const SettingKey& row : settingKeys()) {
        const QString key = QString::fromLatin1(row.key);
        QString value = overrides.value(key, realisticSettingValues().value(key));
        if (value.isEmpty()) value = QString::fromLatin1(row.defaultValue ? row.defaultValue : "0");
        sPutINISetting(gblSettingsSection, key, value, gblSettingsFile);
    }
}
