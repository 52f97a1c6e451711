// The program installed under a prefix as a user or a package would have it: everything in its
// place, the desktop's files valid, and the installed copy finding its content and drawing.

#include "endToEnd.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Runs a checker when it is installed; its complaints are the failure message. A checker's
// pedantic notes ("P:" lines) count as complaints too.
void expectAccepted(const QString& tool, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(tool).isEmpty()) {
        std::printf("%s is not installed: not checked\n", qPrintable(tool));
        return;
    }
    QProcess checker;
    checker.setProcessChannelMode(QProcess::MergedChannels);
    checker.start(tool, arguments);
    ASSERT_TRUE(checker.waitForFinished(60000)) << tool.toStdString();
    const QByteArray said = checker.readAll();
    EXPECT_EQ(checker.exitCode(), 0) << tool.toStdString() << ":\n" << said.toStdString();
    EXPECT_FALSE(said.startsWith("P: ") || said.contains("\nP: ")) << tool.toStdString() << ":\n"
                                                                   << said.toStdString();
}

class InstalledCopy : public EndToEnd {
protected:
    // Installs the build under a fresh prefix, as a package would; its folder ends with '/'.
    QString install()
    {
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(ZAVOZI_CMAKE),
                      {QStringLiteral("--install"), QStringLiteral(ZAVOZI_BUILD_FOLDER),
                       QStringLiteral("--prefix"), mPrefix.path()});
        EXPECT_TRUE(install.waitForFinished(60000));
        EXPECT_EQ(install.exitCode(), 0) << install.readAll().toStdString();
        return mPrefix.path() + QLatin1Char('/');
    }

    QTemporaryDir mPrefix;
};

TEST_F(InstalledCopy, HasItsFilesAndDraws)
{
    ASSERT_TRUE(mPrefix.isValid());
    const QString root = install();
    ASSERT_FALSE(HasFailure());
    const QString id = QStringLiteral(ZAVOZI_APP_ID);
    const QString desktopEntry =
        root + QStringLiteral("share/applications/") + id + QStringLiteral(".desktop");
    const QString metainfo =
        root + QStringLiteral("share/metainfo/") + id + QStringLiteral(".metainfo.xml");
    for (const QString& file :
         {root + QStringLiteral("bin/zavozi"),
          root + QStringLiteral("share/zavozi/resources/images/Zavozi.png"),
          root + QStringLiteral("share/zavozi/resources/sounds/ting.wav"),
          root + QStringLiteral("share/zavozi/help/Help.chm"),
          root + QStringLiteral("share/zavozi/help/index.html"), desktopEntry, metainfo,
          root + QStringLiteral("share/man/man1/zavozi.1"),
          root + QStringLiteral("share/icons/hicolor/scalable/apps/") + id + QStringLiteral(".svg"),
          root + QStringLiteral("share/icons/hicolor/48x48/apps/") + id + QStringLiteral(".png")})
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("bin/resources")))
        << "content is not beside bin";

    expectAccepted(QStringLiteral("desktop-file-validate"), {desktopEntry});
    // Docks match the windows' class to the entry; a hidden widget has no taskbar button, so the
    // entry offers to show it.
    QFile entry(desktopEntry);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray entryText = entry.readAll();
    EXPECT_TRUE(entryText.contains("\nStartupWMClass=Zavozi\n")) << entryText.toStdString();
    EXPECT_TRUE(entryText.contains("\n[Desktop Action ShowHidden]\nName=Show Hidden Widget\n"
                                   "Exec=zavozi unhide\n"))
        << entryText.toStdString();
    expectAccepted(QStringLiteral("appstreamcli"),
                   {QStringLiteral("validate"), QStringLiteral("--pedantic"),
                    QStringLiteral("--no-net"), metainfo});

    // The installed copy, with a fresh settings folder, finds its picture under share/zavozi.
    writeSettings(
        "[Software\\Zavozi]\r\nmaximiseFormX=400\r\nmaximiseFormY=300\r\ngaugeSize=40\r\n");
    startWidget(mWidget, {}, root + QStringLiteral("bin/zavozi"));
    ASSERT_TRUE(waitForSetting("firstTimeRun", QByteArray("false"), 30000));
    QThread::msleep(500);
    const QImage shot = screenshot(QStringLiteral("installed.png"));
    EXPECT_NE(shot.pixel(520, 425), kBackdrop) << "the planet is drawn";
    EXPECT_EQ(shot.pixel(1000, 900), kBackdrop);
}

// "Start at logon" saved by the installed copy makes an entry whose command, resolved as the
// session resolves it, starts the installed program.
TEST_F(InstalledCopy, ItsLogonEntryStartsIt)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is not installed: it presses Save";
    ASSERT_TRUE(mPrefix.isValid());
    const QString root = install();
    ASSERT_FALSE(HasFailure());
    const QString bin = root + QStringLiteral("bin");
    const QString path = bin + QLatin1Char(':') + mEnvironment.value(QStringLiteral("PATH"));
    mEnvironment.insert(QStringLiteral("PATH"), path);

    // A first start opens the preferences window, whose Save writes the entry ("Run at startup"
    // is ticked by default).
    writeSettings(
        "[Software\\Zavozi]\r\nmaximiseFormX=400\r\nmaximiseFormY=300\r\ngaugeSize=40\r\n");
    startWidget(mWidget, {}, bin + QStringLiteral("/zavozi"));
    ASSERT_TRUE(waitForSetting("firstTimeRun", QByteArray("false"), 30000));
    const QString entryPath = mTemp.path() + QStringLiteral("/autostart/ZadiviRadivi.desktop");
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(entryPath) && waited.elapsed() < 30000) {
        runOnDisplay(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--name"),
                      QStringLiteral("Zavozi Preferences"), QStringLiteral("windowfocus"),
                      QStringLiteral("--sync"), QStringLiteral("key"), QStringLiteral("alt+s")});
        QThread::msleep(500);
    }
    QFile entry(entryPath);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly)) << "Save wrote no logon entry";
    QString exec, tryExec, name;
    for (const QByteArray& line : entry.readAll().split('\n')) {
        if (line.startsWith("Exec=")) exec = QString::fromUtf8(line.mid(5));
        if (line.startsWith("TryExec=")) tryExec = QString::fromUtf8(line.mid(8));
        if (line.startsWith("Name=")) name = QString::fromUtf8(line.mid(5));
    }
    EXPECT_EQ(name, QStringLiteral("Zavozi"));
    EXPECT_EQ(exec, QStringLiteral("zavozi")) << "the installed program is on the PATH";
    EXPECT_EQ(tryExec, exec) << "a removed program is skipped at logon";
    const QString program =
        QStandardPaths::findExecutable(exec, path.split(QLatin1Char(':'), Qt::SkipEmptyParts));
    ASSERT_EQ(QFileInfo(program).canonicalFilePath(),
              QFileInfo(bin + QStringLiteral("/zavozi")).canonicalFilePath());

    // The session starts it at the next logon: the widget appears.
    mWidget.terminate();
    ASSERT_TRUE(mWidget.waitForFinished(20000));
    QThread::msleep(300);
    EXPECT_EQ(screenshot(QStringLiteral("logon-before.png")).pixel(520, 425), kBackdrop);
    startWidget(mSecond, {}, program);
    const QImage shot = screenshotUntil(
        QStringLiteral("logon-started.png"),
        [](const QImage& image) { return image.pixel(520, 425) != kBackdrop; }, 20000);
    EXPECT_NE(shot.pixel(520, 425), kBackdrop) << "the widget started at logon is drawn";
}

} // namespace
