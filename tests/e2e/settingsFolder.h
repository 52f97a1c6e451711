#pragma once
// The settings file of a program started with XDG_CONFIG_HOME at a folder of the test's: where it
// is, putting bytes in it, and reading one key back.

#include "settings/text/iniText.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <optional>

inline QString settingsFileIn(const QString& configHome)
{
    return configHome + QStringLiteral("/Zavozi/settings.ini");
}

inline void writeSettingsIn(const QString& configHome, const QByteArray& bytes)
{
    QDir().mkpath(configHome + QStringLiteral("/Zavozi"));
    QFile file(settingsFileIn(configHome));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The key's value in the widget's section; nothing when the file or the key is missing.
inline std::optional<QByteArray> storedIn(const QString& configHome, const char* key)
{
    QFile file(settingsFileIn(configHome));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return iniLookup(file.readAll(), "Software\\Zavozi", key);
}
