/*
 * Builds each test's world and drives the program's start-up and message loop. SetUp points
 * XDG_CONFIG_HOME and the fake's data folder at a temporary config folder before wiring and
 * globals are initialised; the settings helpers then read and write settings.ini beneath it.
 * inLoop runs code inside the form loop and settles afterwards, and TearDown unloads every form
 * before installing a blank fake.
 */
#include "testSupport.h"

#include "app/modMain.h"
#include "app/shutdown.h"
#include "app/wiring.h"
#include "core/globals.h"
#include "display/cfMain.h"
#include "graphics/graphicsRoot.h"
#include "graphics/shapedForm.h"
#include "settings/settingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

void ZavoziTest::SetUp()
{
    ASSERT_TRUE(mTemp.isValid());
    QDir(mTemp.path()).mkpath(QStringLiteral("config"));
    // Set before the program starts, so code that asks the environment rather than the platform
    // also lands in the temporary folder.
    qputenv("XDG_CONFIG_HOME", configFolder().toLocal8Bit());
    auto fake = std::make_unique<FakePlatform>();
    fake->appDataFolder = configFolder();
    fake->folder = QStringLiteral(ZAVOZI_PROGRAM_FOLDER);
    fake->executable = QStringLiteral(ZAVOZI_EXECUTABLE);
    // The raw pointer is taken before ownership moves, so fake() works until TearDown clears it.
    mFake = fake.get();
    installPlatform(std::move(fake));
    installWiring();
    initialiseGlobalVars();
}

void ZavoziTest::TearDown()
{
    unloadEverything();
    // A blank fake replaces this one, so the platform no longer carries this test's scripted
    // answers or temporary folder.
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
    // ASSERT in a void helper returns only from this helper, so the calling test goes on after a
    // failed open.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray ZavoziTest::readSettings() const
{
    QFile file(settingsPath());
    // A missing or unreadable file reads as empty bytes, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ZavoziTest::startWith(const QByteArray& settingLines)
{
    // settingLines follow straight after, so they belong to the same section as firstTimeRun.
    writeSettings("[Software\\Zavozi]\r\nfirstTimeRun=false\r\n" + settingLines);
    startWidget();
}

QString ZavoziTest::stored(const char* key) const
{
    return fGetINISetting(QStringLiteral("Software\\Zavozi"), QString::fromLatin1(key),
                          settingsPath());
}

void inLoop(const std::function<void()>& code)
{
    // code is captured by reference, which relies on runLoop not returning before this timer has
    // run it and ended the loop.
    QTimer::singleShot(0, [&code] {
        code();
        QCoreApplication::exit(0);
    });
    Cairo().forms().runLoop();
    settle();
}

void startWidget()
{
    inLoop([] { main_routine(); });
}

void unloadEverything()
{
    unloadAllForms(false);
    gblImageWidget.reset();
    gblAboutWidget.reset();
    settle();
}

void settle()
{
    // Deferred deletes are sent explicitly first, since processEvents alone does not delete
    // objects scheduled with deleteLater.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QImage renderForm(ShapedForm& form)
{
    QWidget* window = form.window();
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    // Filled transparent first so areas the window leaves unpainted stay see-through.
    image.fill(Qt::transparent);
    window->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

void saveSnapshot(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("ZAVOZI_SNAPSHOTS");
    // Nothing is saved unless the variable names a folder; a failed save is ignored.
    if (!folder.isEmpty()) image.save(folder + QLatin1Char('/') + name);
}
