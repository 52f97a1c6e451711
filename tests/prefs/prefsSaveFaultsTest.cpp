// Saving when the settings file cannot take it, and loading values it should never have held.

#include "../settings/injectedFaults.h"
#include "prefsFixture.h"

#include "app/shutdown.h"
#include "display/cwPlanet.h"
#include "settings/settingsFile.h"
#include "settings/settingsKeys.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// This is the section name under which sPutINISetting rebuilds the expected file key by key.
const QString kSection = QStringLiteral("Software\\Zavozi");

// Builds the exact text of a failed settings write. The reason is the system's text for the error,
// for example "No space left on device" for ENOSPC.
QString cannotSave(const QString& path, const char* reason)
{
    return QStringLiteral(
               "The settings could not be saved to %1: %2. Your changes are still in the window.")
        .arg(path, QString::fromLatin1(reason));
}

// Builds the exact text of a failed logon entry write, naming the entry path and the reason.
QString cannotSaveEntry(const QString& path, const QString& reason)
{
    return QStringLiteral("The logon entry could not be saved to %1: %2. \"Run this widget at "
                          "Windows Startup\" shows what the entry in place does.")
        .arg(path, reason);
}

} // namespace

// A logon entry that cannot be put in place or turned off is said as a failed settings write is,
// and the box and the file say what the entry in place does; the rest of the Save is stored.
TEST_F(Prefs, ALogonEntryThatCannotBeWrittenIsSaidAndTheBoxTellsWhatIsTrue)
{
    const QString entry = configFolder() + QStringLiteral("/autostart/ZadiviRadivi.desktop");

    // On: a folder stands where the entry goes.
    startWith("startup=0\r\ngaugeSize=40\r\n");
    // A directory at the entry's path makes writing the entry fail with "Is a directory".
    QDir().mkpath(entry);
    planetPrefs& window = opened();
    window.generalPanel.chkGenStartup->setCheckState(Qt::Checked);
    window.configPanel.sliGaugeSize->setValue(70);
    fake().messageBoxes.clear();
    window.btnSave->click();
    // Only the entry fails. The box is set back to Unchecked to match the entry that exists, and
    // startup stays 0, while the gauge size of 70 is still stored. The folder is left where it
    // was.
    ASSERT_EQ(fake().messageBoxes.size(), 1);
    EXPECT_EQ(fake().messageBoxes[0].text,
              cannotSaveEntry(entry, QStringLiteral("Is a directory")));
    EXPECT_EQ(fake().messageBoxes[0].style,
              (MessageStyle{MessageButtons::Ok, MessageIcon::Warning}));
    EXPECT_EQ(window.generalPanel.chkGenStartup->checkState(), Qt::Unchecked);
    EXPECT_EQ(stored("startup"), QStringLiteral("0"));
    EXPECT_EQ(stored("gaugeSize"), QStringLiteral("70"));
    EXPECT_TRUE(QFileInfo(entry).isDir());
    QDir(entry).removeRecursively();

    // Off: the entry starts the program and cannot be changed.
    window.generalPanel.chkGenStartup->setCheckState(Qt::Checked);
    // With the folder gone, this Save puts the entry in place. logonFault then makes the next
    // attempt to remove it fail, so the box returns to Checked and startup stays 1.
    window.btnSave->click();
    ASSERT_TRUE(platform().startsAtLogon(QStringLiteral("ZadiviRadivi")));
    fake().logonFault = QStringLiteral("Read-only file system");
    window.generalPanel.chkGenStartup->setCheckState(Qt::Unchecked);
    fake().messageBoxes.clear();
    window.btnSave->click();
    ASSERT_EQ(fake().messageBoxes.size(), 1);
    EXPECT_EQ(fake().messageBoxes[0].text,
              cannotSaveEntry(entry, QStringLiteral("Read-only file system")));
    EXPECT_EQ(window.generalPanel.chkGenStartup->checkState(), Qt::Checked);
    EXPECT_EQ(stored("startup"), QStringLiteral("1"));

    // Both fail: one box tells both.
    window.generalPanel.chkGenStartup->setCheckState(Qt::Unchecked);
    window.configPanel.sliGaugeSize->setValue(80);
    // With no failAt call, InjectedFaults only counts steps. Here Write is made to fail with
    // ENOSPC, so the entry failure and the settings failure come together. They are joined with
    // one space in a single box, and Save stays enabled so the user can try again.
    InjectedFaults faults;
    faults.failAt(StorageStep::Write, ENOSPC);
    fake().messageBoxes.clear();
    window.btnSave->click();
    ASSERT_EQ(fake().messageBoxes.size(), 1);
    EXPECT_EQ(fake().messageBoxes[0].text,
              cannotSaveEntry(entry, QStringLiteral("Read-only file system")) + QLatin1Char(' ') +
                  cannotSave(settingsPath(), "No space left on device"));
    EXPECT_TRUE(window.btnSave->isEnabled());
}

TEST_F(Prefs, ASaveThatCannotWriteSaysWhyAndLeavesTheFileAsItWas)
{
    struct Case {
        const char* name;
        // Puts the fault in place; the settings path is passed in.
        std::function<void(const QString&, InjectedFaults&)> fault;
        const char* reason;
        bool needsNonRoot = false;
    } cases[] = {
        {"full disk",
         [](const QString&, InjectedFaults& faults) { faults.failAt(StorageStep::Write, ENOSPC); },
         "No space left on device"},
        {"read-only file system",
         [](const QString&, InjectedFaults& faults) {
             // Save creates a temporary file before renaming it into place, and this case fails at
             // that first step.
             faults.failAt(StorageStep::CreateTemp, EROFS);
         },
         "Read-only file system"},
        {"failing medium",
         [](const QString&, InjectedFaults& faults) { faults.failAt(StorageStep::Sync, EIO); },
         "Input/output error"},
        {"read-only file",
         [](const QString& path, InjectedFaults&) {
             // The owner keeps read permission but loses write permission on the settings file
             // itself.
             QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
         },
         "Permission denied"},
        {"read-only folder",
         [](const QString& path, InjectedFaults&) {
             QFile::remove(path + QStringLiteral(".lock"));
             QFile::setPermissions(QFileInfo(path).absolutePath(),
                                   QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         },
         "Permission denied", true},
        {"folder at the path",
         [](const QString& path, InjectedFaults&) {
             QFile::remove(path);
             QDir().mkdir(path);
         },
         "Is a directory"},
        {"FIFO at the path",
         [](const QString& path, InjectedFaults&) {
             // "Not a regular file" is not a system error text. The refusal comes from a check on
             // the kind of file at the path.
             QFile::remove(path);
             ::mkfifo(QFile::encodeName(path).constData(), 0600);
         },
         "Not a regular file"},
        {"oversized file",
         [](const QString& path, InjectedFaults&) {
             QFile file(path);
             file.open(QIODevice::ReadWrite);
             // This grows the existing settings file to 17 MiB, a size that Save refuses with
             // "File too large".
             file.resize(17 * 1024 * 1024);
         },
         "File too large"},
    };
    for (const Case& c : cases) {
        if (c.needsNonRoot && geteuid() == 0) continue; // root writes into read-only folders
        startWith("gaugeSize=40\r\n");
        planetPrefs& window = opened();
        window.configPanel.sliGaugeSize->setValue(70);
        InjectedFaults faults;
        c.fault(settingsPath(), faults);
        // When a folder or FIFO stands at the path, there are no bytes to compare. The test checks
        // instead that Save did not put a regular file there.
        const bool regular = QFileInfo(settingsPath()).isFile();
        // The bytes are read after the fault is in place, so for the oversized case they include
        // the padding added above.
        const QByteArray before = regular ? readSettings() : QByteArray();
        fake().messageBoxes.clear();

        window.btnSave->click();

        ASSERT_EQ(fake().messageBoxes.size(), 1) << c.name;
        EXPECT_EQ(fake().messageBoxes[0].text, cannotSave(settingsPath(), c.reason)) << c.name;
        EXPECT_TRUE(window.btnSave->isEnabled()) << c.name;
        if (regular) EXPECT_EQ(readSettings(), before) << c.name;
        else EXPECT_FALSE(QFileInfo(settingsPath()).isFile()) << c.name;
        // A failed Save must leave no temporary "*.new-*" entry in the settings folder.
        // QDir::Hidden is included so that entries whose names begin with a dot are counted too.
        EXPECT_EQ(QDir(configFolder() + QStringLiteral("/Zavozi"))
                      .entryList({QStringLiteral("*.new-*")}, QDir::AllEntries | QDir::Hidden),
                  QStringList())
            << c.name;

        // Put right, the same Save goes through.
        faults.clear();
        // The read-only-folder case removed write permission from the folder, so it is restored
        // before the next case writes settings there again.
        QFile::setPermissions(configFolder() + QStringLiteral("/Zavozi"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
        unloadEverything();
        // removeRecursively clears a folder left at the path, and QFile::remove clears a file or
        // FIFO.
        QDir(settingsPath()).removeRecursively();
        QFile::remove(settingsPath());
        fake().messageBoxes.clear();
    }
}

TEST_F(Prefs, ALockHeldByAnotherProgramFailsTheSaveAtOnce)
{
    startWith("gaugeSize=40\r\n");
    planetPrefs& window = opened();
    window.configPanel.sliGaugeSize->setValue(70);
    const QByteArray before = readSettings();

    // Another program's lock, taken with flock(1) on a descriptor that the process ending with
    // the kill below holds.
    QProcess holder;
    // The shell opens descriptor 9 on the lock file, locks it exclusively and prints "held". It
    // then execs sleep, which inherits the descriptor and so keeps the lock until the process is
    // killed.
    holder.start(
        QStringLiteral("sh"),
        {QStringLiteral("-c"),
         QStringLiteral("exec 9>\"$0\" && flock --exclusive 9 && echo held && exec sleep 30"),
         settingsPath() + QStringLiteral(".lock")});
    // Waiting for the "held" line ensures the lock is taken before Save runs.
    ASSERT_TRUE(holder.waitForReadyRead(10000)) << "flock(1) is missing";
    fake().messageBoxes.clear();

    // restart returns the time since the last start and resets the timer, so saving, resizing and
    // placing each measure one call.
    QElapsedTimer answered;
    answered.start();
    window.btnSave->click();
    const qint64 saving = answered.restart();
    // Nor do the writes made without Save hold the window: a Ctrl+wheel notch, the position timer.
    gblImageWidget->W_MouseWheel(Qt::NoButton, Qt::ControlModifier, 120, 1, 0, 0);
    const qint64 resizing = answered.restart();
    window.writePrefsPosition();
    const qint64 placing = answered.elapsed();
    holder.kill();
    holder.waitForFinished(10000);

    EXPECT_LT(saving, 1000);
    EXPECT_LT(resizing, 1000);
    EXPECT_LT(placing, 1000);
    ASSERT_EQ(fake().messageBoxes.size(), 1);
    EXPECT_EQ(fake().messageBoxes[0].text, cannotSave(settingsPath(), "Locked by another program"));
    EXPECT_TRUE(window.btnSave->isEnabled());
    // The held lock leaves the file byte for byte as it was.
    EXPECT_EQ(readSettings(), before);

    // Free again, the next Save stores the change.
    window.btnSave->click();
    EXPECT_EQ(stored("gaugeSize"), QStringLiteral("70"));
    EXPECT_FALSE(window.btnSave->isEnabled());
}

// The starting file holds names in other letter cases, a comment line, spaces around "=" and a
// second section with its own gaugeSize. The single write Save makes must treat all of these as
// sPutINISetting does when called once per key.
TEST_F(Prefs, SaveIsOneWriteWithTheBytesOfWritingKeyByKey)
{
    // Names in other letter cases, a comment, another section, and keys Save adds.
    writeSettings("; mine\r\n[Software\\Zavozi]\r\nfirstTimeRun=false\r\nGAUGESIZE=40\r\n"
                  "Opacity = 80\r\n\r\n[Other]\r\ngaugeSize=1\r\n");
    startWidget();
    planetPrefs& window = opened();
    window.configPanel.sliGaugeSize->setValue(55);
    window.developmentPanel.txtDblClickCommand->setText(QStringLiteral("xclock -digital"));
    // The control edits have not reached the file yet, so these bytes are still the file as it was
    // written above.
    const QByteArray before = readSettings();

    InjectedFaults faults;
    window.btnSave->click();
    // No failAt call is made, so the faults object only counts steps. Exactly one temporary file
    // and one rename prove Save made a single replacing write.
    EXPECT_EQ(faults.count(StorageStep::CreateTemp), 1);
    EXPECT_EQ(faults.count(StorageStep::Rename), 1);

    const QString oneByOne = scratch() + QStringLiteral("/oneByOne.ini");
    {
        QFile file(oneByOne);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    for (const char* key : kSavedKeys)
        sPutINISetting(kSection, QString::fromLatin1(key), *settingKey(key).global, oneByOne);
    QFile expected(oneByOne);
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(readSettings(), expected.readAll());
    EXPECT_EQ(stored("gaugeSize"), QStringLiteral("55"));
}

TEST_F(Prefs, DefaultsFromAFailedReadingNeverReachTheFileWhenItIsBack)
{
    const QByteArray lines = "gaugeSize=40\r\nopacity=80\r\nmaximiseFormX=300\r\n"
                             "maximiseFormY=200\r\nformXPos=1500\r\nformYPos=1200\r\n";
    struct Case {
        const char* name;
        std::function<void(const QString&)> block;
    } cases[] = {
        {"folder", [](const QString& path) { QDir().mkdir(path); }},
        {"FIFO", [](const QString& path) { ::mkfifo(QFile::encodeName(path).constData(), 0600); }},
    };
    for (const Case& c : cases) {
        // Something else at the path, F5, and the file put back.
        const auto failedReload = [&] {
            startWith(lines);
            const QString kept = scratch() + QStringLiteral("/kept.ini");
            ASSERT_TRUE(QFile::rename(settingsPath(), kept));
            c.block(settingsPath());
            inLoop([] { reloadWidget(); });
            ASSERT_EQ(gblGaugeSize, QStringLiteral("25")) << c.name;
            // rmdir removes the folder case and QFile::remove the FIFO case. The call that does
            // not match does nothing.
            QDir().rmdir(settingsPath());
            QFile::remove(settingsPath());
            ASSERT_TRUE(QFile::rename(kept, settingsPath()));
        };

        // After the failed reading every value is a fallback. Neither Save nor storing the
        // position and closing may write them over the file that came back.
        failedReload();
        const QByteArray before = readSettings();
        opened().btnSave->click();
        EXPECT_EQ(readSettings(), before) << c.name << ": Save wrote the fallback";
        prefs().writePrefsPosition();
        Form_Unload(); // Close stores the widget's place
        EXPECT_EQ(readSettings(), before) << c.name << ": closing wrote the fallback";
        unloadEverything();

        // What the user changes after the failed reading is theirs, and is written.
        failedReload();
        planetPrefs& window = opened();
        window.windowPanel.sliOpacity->setValue(60);
        window.btnSave->click();
        EXPECT_EQ(stored("opacity"), QStringLiteral("60")) << c.name;
        EXPECT_EQ(stored("gaugeSize"), QStringLiteral("40")) << c.name;
        EXPECT_EQ(stored("maximiseFormX"), QStringLiteral("300")) << c.name;
        unloadEverything();
    }
}

TEST_F(Prefs, NoWriteRecreatesADeletedSettingsFile)
{
    startWith("gaugeSize=40\r\n");
    opened();
    // With the file deleted, neither the position write nor closing the widget may create it
    // again.
    QFile::remove(settingsPath());
    prefs().writePrefsPosition();
    Form_Unload();
    EXPECT_FALSE(QFile::exists(settingsPath()));
}

TEST_F(Prefs, PositionsFarBeyondAnyScreenOpenTheWindowOnTheScreen)
{
    // The cases cover very large positive and negative positions, mixed signs with a maximise
    // position, and 1e400, which is beyond the range of a double. In every case the frame must
    // still overlap the first 1920 by 1080 pixels.
    for (const char* lines :
         {"formXPos=4e10\r\nformYPos=4e10\r\n", "formXPos=-4e10\r\nformYPos=-4e10\r\n",
          "formXPos=4e10\r\nformYPos=-4e10\r\nmaximiseFormX=4e10\r\nmaximiseFormY=-4e10\r\n",
          "formXPos=1e400\r\nformYPos=-1e400\r\n"}) {
        startWith(lines);
        planetPrefs& window = opened();
        EXPECT_TRUE(window.isVisible()) << lines;
        EXPECT_TRUE(window.frameGeometry().intersects(QRect(0, 0, 1920, 1080)))
            << lines << " at " << window.x() << "," << window.y();
        unloadEverything();
    }
}

TEST_F(Prefs, ManyRefusedValuesAreListedInOneBox)
{
    // Four values are refused and opacity 55 is accepted. Only one box appears when the settings
    // load.
    startWith("windowLevel=7\r\ngaugeSize=300\r\nhidingTime=9\r\nenableSounds=5\r\nopacity=55\r\n");
    ASSERT_EQ(fake().messageBoxes.size(), 1);
    // The refused settings are listed in an order other than the file's, each with its stored text
    // in quotes and the same error.
    EXPECT_EQ(
        fake().messageBoxes[0].text,
        QStringLiteral("These stored settings cannot be shown in the preferences window and are "
                       "kept as they are:\n\n"
                       "gaugeSize = \"300\": Error 380 (Invalid property value)\n"
                       "enableSounds = \"5\": Error 380 (Invalid property value)\n"
                       "windowLevel = \"7\": Error 380 (Invalid property value)\n"
                       "hidingTime = \"9\": Error 380 (Invalid property value)"));
    // Loading went on past each of them.
    EXPECT_EQ(prefs().windowPanel.sliOpacity->value(), 55);
}

TEST_F(Prefs, TextWithALineBreakIsRefusedAndTheBoxKeepsItsValue)
{
    startWith("openFile=/home/me/notes.txt\r\ndblClickCommand=xclock\r\ndebug=1\r\n");
    planetPrefs& window = opened();
    fake().messageBoxes.clear();

    // fileAnswer is the path the faked file dialog returns, and this path contains a line break.
    fake().fileAnswer = QStringLiteral("/home/me/a\nb.txt");
    window.btnOpenFile_Click();
    EXPECT_EQ(window.developmentPanel.txtOpenFile->text(), QStringLiteral("/home/me/notes.txt"));
    ASSERT_EQ(fake().messageBoxes.size(), 1);
    EXPECT_TRUE(fake().messageBoxes[0].text.contains(QStringLiteral("/home/me/a\nb.txt")));

    QGuiApplication::clipboard()->setText(QStringLiteral("xclock\n-digital"));
    window.developmentPanel.txtDblClickCommand->selectAll();
    window.developmentPanel.txtDblClickCommand->paste();
    // settle and processEvents let the refusal of the paste run and its box appear before the
    // checks.
    settle();
    QCoreApplication::processEvents();
    // The refused paste leaves the box at its previous one-line text.
    EXPECT_EQ(window.developmentPanel.txtDblClickCommand->text(), QStringLiteral("xclock"));
    ASSERT_EQ(fake().messageBoxes.size(), 2);
    EXPECT_TRUE(fake().messageBoxes[1].text.startsWith(
        QStringLiteral("This text cannot be stored: a setting holds a single line")));

    // A paste of one line is taken as ever.
    QGuiApplication::clipboard()->setText(QStringLiteral("xclock -digital"));
    window.developmentPanel.txtDblClickCommand->selectAll();
    window.developmentPanel.txtDblClickCommand->paste();
    window.btnSave->click();
    EXPECT_EQ(stored("dblClickCommand"), QStringLiteral("xclock -digital"));
    // openFile keeps its stored value because the path with a line break never reached the box.
    EXPECT_EQ(stored("openFile"), QStringLiteral("/home/me/notes.txt"));
}
