// The program installed under a prefix as a user or a package would have it: everything in its
// place, the desktop's files valid, and the installed copy finding its content and drawing.

#include "endToEnd.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Runs a checker when it is installed; its complaints are the failure message.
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
    EXPECT_EQ(checker.exitCode(), 0) << tool.toStdString() << ":\n"
                                     << checker.readAll().toStdString();
}

class InstalledCopy : public EndToEnd {};

TEST_F(InstalledCopy, HasItsFilesAndDraws)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(ZAVOZI_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(ZAVOZI_BUILD_FOLDER),
                   QStringLiteral("--prefix"), prefix.path()});
    ASSERT_TRUE(install.waitForFinished(60000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

    const QString id = QStringLiteral(ZAVOZI_APP_ID);
    const QString root = prefix.path() + QLatin1Char('/');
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
    expectAccepted(QStringLiteral("appstreamcli"),
                   {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});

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

} // namespace
