#pragma once
// The settings vocabulary: every key of the settings file, the global that holds it and its
// default, in the order in which start-up reads them.

#include <QString>

#include <span>

enum class KeyLoad {
    FromFile,      // read by readSettingsFile
    DefaultOnRead, // not read: readSettingsFile sets the default in its place
    NotRead,       // kept by the code that writes it
};

struct SettingKey {
    const char* key;
    QString* global;
    const char* defaultValue; // nullptr: no default, the setting may stay empty
    KeyLoad load;
};

std::span<const SettingKey> settingKeys();
// The row of a key, spelled as the table spells it; error 5 for a key the table does not have.
const SettingKey& settingKey(const char* key);

// Fills the settings from one reading of the file, in the table's order; a missing file, or
// anything but a regular file, changes nothing.
void readSettingsFile(const QString& section, const QString& file);

// Every empty setting that has a default takes it; nothing else is checked.
void validateInputs();
