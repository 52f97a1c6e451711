/*
 * Gives each test a temporary folder with a config folder inside it, and points XDG_CONFIG_HOME
 * there. It installs a FakePlatform whose application-data folder is that same folder, then
 * initialises the globals. TearDown swaps in a fresh fake, so this test's fake and mFake are gone
 * afterwards. The settings helpers read and write Zavozi/settings.ini under the config folder.
 */
#include "testSupport.h"

#include "app/modMain.h"
#include "settings/settingsFile.h"

#include <QDir>
#include <QFile>

void ZavoziTest::SetUp()
{
    ASSERT_TRUE(mTemp.isValid());
    QDir(mTemp.path()).mkpath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", configFolder().toLocal8Bit());
    auto fake = std::make_unique<FakePlatform>();
    fake->appDataFolder = configFolder();
    fake->folder = QStringLiteral(ZAVOZI_PROGRAM_FOLDER);
    // Ownership moves to installPlatform next, so this pointer stays valid only until TearDown
    // installs another fake.
    mFake = fake.get();
    installPlatform(std::move(fake));
    initialiseGlobalVars();
}

void ZavoziTest::TearDown()
{
    installPlatform(std::make_unique<FakePlatform>());
    mFake = nullptr;
}

QString ZavoziTest::configFolder() const
{
    return mTemp.path() + QStringLiteral("/config");
}

QString ZavoziTest::settingsPath() const
{
    return configFolder() + QStringLiteral("/Zavozi/settings.ini");
}

void ZavoziTest::writeSettings(const QByteArray& bytes) const
{
    QDir().mkpath(configFolder() + QStringLiteral("/Zavozi"));
    QFile file(settingsPath());
    // A failure here returns from this helper only; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray ZavoziTest::readSettings() const
{
    QFile file(settingsPath());
    // A missing file reads as empty bytes, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString settingIn(const QString& nativeFile, const QString& key)
{
    return fGetINISetting(QStringLiteral("Software\\Zavozi"), key, nativeFile);
}
