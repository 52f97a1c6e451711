#pragma once
// Every test gets a fresh configuration folder, the recording platform fake and freshly
// initialised globals.

#include "display/mainWindow.h"
#include "fakePlatform.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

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
    // Writes a settings file of a returning user with these lines and runs the whole start-up.
    void startWith(const QByteArray& settingLines);
    // A key as the running program reads it from its settings file.
    QString stored(const char* key) const;
    // A scratch folder for a test's own files.
    QString scratch() const { return mTemp.path(); }

private:
    QTemporaryDir mTemp;
    FakePlatform* mFake = nullptr;
};

class ShapedForm;

// Readable failure messages for Qt's texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.toStdString() << '"';
}

// Runs the whole start-up inside a running message loop, as a reload does, so it returns.
void startWidget();
// Runs code inside the running message loop, where a reload does not enter it again.
void inLoop(const std::function<void()>& code);
// Destroys every window the way a reload does and lets the loop delete them.
void unloadEverything();
// Lets the loop deliver what is pending: paints, deferred deletes.
void settle();
// What the form's window paints, on a transparent image of its size.
QImage renderForm(ShapedForm& form);
// Keeps a rendered picture for a person to look at when ZAVOZI_SNAPSHOTS names a folder.
void saveSnapshot(const QImage& image, const QString& name);

// A readable test name from a case's `name`: "past the right edge" gives past_the_right_edge.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}
