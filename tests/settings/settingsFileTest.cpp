/*
 * Runs the settings-file layer against a scratch configuration folder. getToolSettingsFile builds
 * the settings folder and file paths from the application-data folder and stores them in
 * gblSettingsDir and gblSettingsFile. It creates the folder and an empty file when they are
 * missing, and reports an unusable folder with one message box recorded by fake(). fGetINISetting
 * and sPutINISetting then read and write keys through that file, following links, keeping other
 * lines as they are, and leaving read-only files alone. Two cases start a separate writer process
 * to check that concurrent writers and a writer killed mid-write never lose keys or leave a
 * partial file.
 */
#include "app/modMain.h"
#include "core/globals.h"
#include "settings/settingsFile.h"
#include "settings/text/iniText.h"
#include "stderrCapture.h"
#include "testSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <unistd.h>

namespace {

const QString kSection = QStringLiteral("Software\\Zavozi");

// systemFile gives the path in the backslash form the program builds and stores in
// gblSettingsFile. settingsPath gives the same file as found on disk.
class SettingsFile : public ZavoziTest {
protected:
    // The settings file in the system's form, as the program names it.
    QString systemFile() const { return configFolder() + QStringLiteral("\\Zavozi\\settings.ini"); }
};

TEST_F(SettingsFile, StartUpCreatesFolderAndEmptyFile)
{
    getToolSettingsFile();
    EXPECT_EQ(gblSettingsDir, configFolder() + QStringLiteral("\\Zavozi"));
    EXPECT_EQ(gblSettingsFile, systemFile());
    EXPECT_TRUE(QFileInfo(settingsPath()).isFile());
    EXPECT_EQ(QFileInfo(settingsPath()).size(), 0);
    // Creating a missing folder and file is silent; no message box is shown.
    EXPECT_TRUE(fake().messageBoxes.isEmpty());

    // An existing file is left as it is.
    writeSettings("[Software\\Zavozi]\r\nx=1\r\n");
    // A second call finds the file and must not empty it or add anything to it.
    getToolSettingsFile();
    EXPECT_EQ(readSettings(), QByteArray("[Software\\Zavozi]\r\nx=1\r\n"));
}

TEST_F(SettingsFile, StartUpWithoutConfigFolderCreatesItsParents)
{
    // Both "fresh" and ".config" are missing here, so every missing level of the path must be
    // created.
    fake().appDataFolder = scratch() + QStringLiteral("/fresh/.config");
    getToolSettingsFile();
    EXPECT_TRUE(
        QFileInfo(scratch() + QStringLiteral("/fresh/.config/Zavozi/settings.ini")).isFile());
}

TEST_F(SettingsFile, UnusableFolderGivesOneErrorBoxAndNoFile)
{
    // A file stands where the folder should be.
    QFile blocker(configFolder() + QStringLiteral("/Zavozi"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    getToolSettingsFile();
    ASSERT_EQ(fake().messageBoxes.size(), 1);
    // The message names error 76 and the procedure and module, in the form the program reports its
    // errors.
    EXPECT_EQ(
        fake().messageBoxes[0].text,
        QStringLiteral(
            "Error 76 (Path not found) in procedure getToolSettingsFile of Module modSettings"));
    EXPECT_EQ(fake().messageBoxes[0].title, QStringLiteral("Zavozi"));

    // Reads give empty text and writes are dropped without a word.
    EXPECT_EQ(fGetINISetting(kSection, QStringLiteral("x"), gblSettingsFile), QString());
    // After the failure, a write adds no second box. The count of 1 shows the error is reported
    // only once.
    sPutINISetting(kSection, QStringLiteral("x"), QStringLiteral("1"), gblSettingsFile);
    EXPECT_EQ(fake().messageBoxes.size(), 1);
}

TEST_F(SettingsFile, WritesAndReadsThroughTheFile)
{
    getToolSettingsFile();
    // The second put names the key in another case, so it changes the line written first, and the
    // line keeps its first spelling, "PrefsFontColour". A file created empty gets CR LF line ends.
    sPutINISetting(kSection, QStringLiteral("PrefsFontColour"), QStringLiteral("255"),
                   systemFile());
    sPutINISetting(kSection, QStringLiteral("prefsFontColour"), QStringLiteral("0"), systemFile());
    sPutINISetting(kSection, QStringLiteral("unhide"), QStringLiteral("true"), systemFile());
    EXPECT_EQ(readSettings(),
              QByteArray("[Software\\Zavozi]\r\nPrefsFontColour=0\r\nunhide=true\r\n"));

    // std::nullopt removes the line, so the key then reads back as empty text.
    sPutINISetting(kSection, QStringLiteral("unhide"), std::nullopt, systemFile());
    EXPECT_EQ(fGetINISetting(kSection, QStringLiteral("unhide"), systemFile()), QString());
    EXPECT_FALSE(readSettings().contains("unhide"));
}

TEST_F(SettingsFile, LongValuesComeBackCut)
{
    getToolSettingsFile();
    // 600 characters are written, but only 499 come back.
    sPutINISetting(kSection, QStringLiteral("long"), QString(600, QLatin1Char('x')), systemFile());
    EXPECT_EQ(fGetINISetting(kSection, QStringLiteral("long"), systemFile()),
              QString(499, QLatin1Char('x')));
}

TEST_F(SettingsFile, ValuesStayOnTheirOwnLine)
{
    // A value with line breaks must not plant a second key in the file.
    getToolSettingsFile();
    // The CR and LF inside the value come back as two spaces. The text after them stays part of
    // dblClickCommand and never becomes a key of its own.
    sPutINISetting(kSection, QStringLiteral("dblClickCommand"), QStringLiteral("a\r\nopacity=1"),
                   systemFile());
    EXPECT_EQ(fGetINISetting(kSection, QStringLiteral("opacity"), systemFile()), QString());
    EXPECT_EQ(fGetINISetting(kSection, QStringLiteral("dblClickCommand"), systemFile()),
              QStringLiteral("a  opacity=1"));
}

TEST_F(SettingsFile, NonAsciiValuesRoundTrip)
{
    getToolSettingsFile();
    // The path holds Latin and Cyrillic characters outside ASCII, and must come back unchanged.
    const QString path = QStringLiteral("/home/zoë/Документы/notes.txt");
    sPutINISetting(kSection, QStringLiteral("openFile"), path, systemFile());
    EXPECT_EQ(fGetINISetting(kSection, QStringLiteral("openFile"), systemFile()), path);
}

TEST_F(SettingsFile, LinkedFileKeepsTheLinkAndEveryLineNotWritten)
{
    // Kept with the user's other dotfiles, in that folder's own line ends.
    const QString managed = scratch() + QStringLiteral("/dotfiles/zavozi.ini");
    QDir().mkpath(scratch() + QStringLiteral("/dotfiles"));
    // The file mixes LF and CR line ends, a comment line and another section. Only the lines for
    // the keys written may change.
    const QByteArray before = "; kept in the dotfiles repository\n"
                              "[Other]\rcolour=blue\n"
                              "[Software\\Zavozi]\nopacity=40\r\nunhide=true\n";
    {
        QFile file(managed);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    QDir().mkpath(configFolder() + QStringLiteral("/Zavozi"));
    // The settings file is a symbolic link to the managed file, so the writes must go to the
    // target and leave the link in place.
    ASSERT_TRUE(QFile::link(managed, settingsPath()));

    sPutINISetting(kSection, QStringLiteral("opacity"), QStringLiteral("75"), systemFile());
    sPutINISetting(kSection, QStringLiteral("unhide"), std::nullopt, systemFile());
    sPutINISetting(kSection, QStringLiteral("gaugeSize"), QStringLiteral("30"), systemFile());

    EXPECT_EQ(QFileInfo(settingsPath()).symLinkTarget(), managed) << "the link was replaced";
    QFile file(managed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // opacity is changed where it stands and unhide is removed. The new gaugeSize takes the place
    // of the removed last key and ends in LF, like the file's first line.
    EXPECT_EQ(file.readAll(), QByteArray("; kept in the dotfiles repository\n"
                                         "[Other]\rcolour=blue\n"
                                         "[Software\\Zavozi]\nopacity=75\r\ngaugeSize=30\n"));
    // Only zavozi.ini remains in the dotfiles folder, so writing leaves no extra file beside the
    // target, hidden ones included.
    EXPECT_EQ(QDir(scratch() + QStringLiteral("/dotfiles")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("zavozi.ini")});
}

TEST_F(SettingsFile, ReadOnlyFileIsLeftUntouched)
{
    writeSettings("[Software\\Zavozi]\r\nx=1\r\n");
    // Only read permission remains on the file, so both puts must fail without changing it.
    QFile::setPermissions(settingsPath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    StderrCapture errors;
    sPutINISetting(kSection, QStringLiteral("x"), QStringLiteral("2"), systemFile());
    sPutINISetting(kSection, QStringLiteral("y"), QStringLiteral("3"), systemFile());
    EXPECT_EQ(readSettings(), QByteArray("[Software\\Zavozi]\r\nx=1\r\n"));
    EXPECT_TRUE(fake().messageBoxes.isEmpty());
    // Told once, not at every write.
    EXPECT_EQ(errors.text(), "Zavozi: a setting could not be saved to " +
                                 QFile::encodeName(settingsPath()) + ": Permission denied.\n");
}

TEST_F(SettingsFile, ReadOnlyFolderIsLeftUntouched)
{
    // Root ignores the folder's missing write permission, so the case would not test anything.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    writeSettings("[Software\\Zavozi]\r\nx=1\r\n");
    const QString folder = configFolder() + QStringLiteral("/Zavozi");
    // The folder keeps read and search permission but loses write, so the file can still be read
    // while no write can succeed in the folder.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    sPutINISetting(kSection, QStringLiteral("x"), QStringLiteral("2"), systemFile());
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(readSettings(), QByteArray("[Software\\Zavozi]\r\nx=1\r\n"));
}

TEST_F(SettingsFile, PathsFoundWithoutRegardToCase)
{
    writeSettings("[Software\\Zavozi]\r\nx=1\r\n");
    // The folder and file names are given in other cases, in backslash form. Both the existence
    // test and the read must still find the file.
    const QString shouted = configFolder() + QStringLiteral("\\ZAVOZI\\Settings.INI");
    EXPECT_TRUE(fFExists(shouted));
    EXPECT_EQ(fGetINISetting(kSection, QStringLiteral("x"), shouted), QStringLiteral("1"));
}

TEST_F(SettingsFile, ExistenceTests)
{
    writeSettings("");
    EXPECT_TRUE(fFExists(systemFile()));
    EXPECT_FALSE(fFExists(configFolder()));
    EXPECT_TRUE(fDirExists(configFolder()));
    EXPECT_FALSE(fDirExists(systemFile()));
    // An empty path is not an existing file.
    EXPECT_FALSE(fFExists(QString()));
    EXPECT_FALSE(fDirExists(scratch() + QStringLiteral("/missing")));
}

TEST_F(SettingsFile, SpecialFolder)
{
    // A trailing backslash is dropped from the folder returned.
    fake().appDataFolder = QStringLiteral("/data/roaming\\");
    EXPECT_EQ(fSpecialFolder(kFolderAppData), QStringLiteral("/data/roaming"));
    // An unknown folder number gives empty text, and no message box.
    EXPECT_EQ(fSpecialFolder(9999), QString());
    EXPECT_TRUE(fake().messageBoxes.isEmpty());

    // No application-data folder: the settings folder is the bare folder name.
    fake().appDataFolder.clear();
    // With an empty application-data folder, the settings folder comes out as the bare "\\Zavozi",
    // with nothing in front.
    getToolSettingsFile();
    EXPECT_EQ(gblSettingsDir, QStringLiteral("\\Zavozi"));
}

TEST_F(SettingsFile, TwoProcessesWritingAtOnceLoseNothing)
{
    getToolSettingsFile();
    // Each writer process puts 60 keys named by its prefix and number, such as first0 up to
    // first59. Both run at once against the same file.
    const int count = 60;
    QProcess first, second;
    const QString file = settingsPath();
    first.start(QStringLiteral(ZAVOZI_SETTINGS_WRITER),
                {file, QStringLiteral("keys"), QStringLiteral("first"), QString::number(count)});
    second.start(QStringLiteral(ZAVOZI_SETTINGS_WRITER),
                 {file, QStringLiteral("keys"), QStringLiteral("second"), QString::number(count)});
    ASSERT_TRUE(first.waitForFinished(60000));
    ASSERT_TRUE(second.waitForFinished(60000));
    ASSERT_EQ(first.exitCode(), 0);
    ASSERT_EQ(second.exitCode(), 0);

    const QByteArray bytes = readSettings();
    // All 120 keys must be present with their numbers as values. A write that read the file before
    // the other writer's rename would have dropped keys.
    for (int i = 0; i < count; ++i)
        for (const char* prefix : {"first", "second"})
            EXPECT_EQ(
                iniLookup(bytes, "Software\\Zavozi", QByteArray(prefix) + QByteArray::number(i)),
                QByteArray::number(i))
                << prefix << i;
}

TEST_F(SettingsFile, WriterKilledHalfWayLeavesAWholeFile)
{
    getToolSettingsFile();
    // sentinel is written before any writer runs, so every partial rewrite must still carry it.
    sPutINISetting(kSection, QStringLiteral("sentinel"), QStringLiteral("kept"), systemFile());
    for (int attempt = 0; attempt < 6; ++attempt) {
        QProcess writer;
        writer.start(QStringLiteral(ZAVOZI_SETTINGS_WRITER),
                     {settingsPath(), QStringLiteral("churn")});
        // The test waits until the writer has printed output before the delay starts, so each kill
        // happens after the writer is under way.
        ASSERT_TRUE(writer.waitForReadyRead(30000));
        // The delay grows by 37 ms each time, from 40 ms up to 225 ms, so the kills land at
        // different points of the writer's work.
        QThread::msleep(40 + 37 * attempt);
        writer.kill();
        writer.waitForFinished(10000);

        const QByteArray bytes = readSettings();
        EXPECT_EQ(iniLookup(bytes, "Software\\Zavozi", "sentinel"), QByteArray("kept"));
        const std::optional<QByteArray> big = iniLookup(bytes, "Software\\Zavozi", "big");
        // big may be missing if the kill came early. When it is present it must be the full 2 MiB,
        // made of a single repeated byte, or a half-written value reached the file.
        if (big) {
            EXPECT_EQ(big->size(), 2 * 1024 * 1024);
            EXPECT_TRUE(big->count(big->front()) == big->size()) << "a value was cut";
        }
    }
}

} // namespace
