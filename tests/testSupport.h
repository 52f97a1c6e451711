#pragma once
// Every test gets a fresh configuration folder, the recording platform fake and freshly
// initialised globals.

#include "platform/FakePlatform.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class ZavoziTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    FakePlatform& fake() { return *mFake; }

    // The configuration folder (the fake's application-data folder) and the settings file in it.
    QString configFolder() const;
    QString settingsPath() const;
    // Writes settings.ini with exactly these bytes, creating its folder.
    void writeSettings(const QByteArray& bytes) const;
    QByteArray readSettings() const;
    // A scratch folder for a test's own files.
    QString scratch() const { return mTemp.path(); }

private:
    QTemporaryDir mTemp;
    FakePlatform* mFake = nullptr;
};

// Reads one key from a settings file the way the program does.
QString settingIn(const QString& nativeFile, const QString& key);
