// Start-up reads the settings file once; the settings timer reads it only after it changed.

#include "app/frmTimer.h"
#include "core/globals.h"
#include "display/cwPlanet.h"
#include "injectedFaults.h"
#include "menu/menuForm.h"
#include "settings/settingsFile.h"
#include "settings/settingsFileState.h"
#include "settings/settingsKeys.h"
#include "settings/storage/fileStorage.h"
#include "testSupport.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

const QString kSection = QStringLiteral("Software\\Zavozi");

class SettingsReads : public ZavoziTest {
protected:
    int reads() const { return mCount.count(StorageStep::OpenForRead, settingsPath()); }
    int writes() const { return mCount.count(StorageStep::Rename, settingsPath()); }
    void put(const char* key, const QString& value)
    {
        sPutINISetting(kSection, QString::fromLatin1(key), value, settingsPath());
    }
    QString get(const char* key)
    {
        return fGetINISetting(kSection, QString::fromLatin1(key), settingsPath());
    }

    // Makes the settings file a link to a file of these bytes in another folder, which the
    // settings folder's watch does not see; returns that file.
    QString linkedSettings(const QByteArray& bytes);

    InjectedFaults mCount;
};

TEST_F(SettingsReads, StartUpReadsTheFileOnce)
{
    startWith("gaugeSize=30\r\nmaximiseFormX=1500\r\nmaximiseFormY=300\r\nopacity=60\r\n");
    EXPECT_EQ(gblGaugeSize, "30");
    EXPECT_DOUBLE_EQ(gblImageWidget->opacity(), 0.6);
    // Each write reads the file afresh under its lock; everything else comes from one reading.
    EXPECT_EQ(reads() - writes(), 1) << reads() << " reads, " << writes() << " writes";
}

TEST_F(SettingsReads, FirstRunWritesAreSeenByTheRestOfStartUp)
{
    writeSettings("");
    startWidget();
    EXPECT_EQ(reads() - writes(), 1) << reads() << " reads, " << writes() << " writes";
    EXPECT_EQ(gblFirstTimeRun, "false");
    EXPECT_EQ(stored("firstTimeRun"), "false");
}

TEST_F(SettingsReads, ASnapshotServesReadsAndFollowsItsWrites)
{
    writeSettings("[Software\\Zavozi]\r\nopacity=40\r\ngaugeSize=30\r\n");
    {
        const OneSettingsReading reading;
        EXPECT_EQ(get("opacity"), "40");
        EXPECT_EQ(get("gaugeSize"), "30");
        readSettingsFile(kSection, settingsPath());
        EXPECT_EQ(reads(), 1);

        put("opacity", QStringLiteral("75"));
        EXPECT_EQ(get("opacity"), "75") << "a write in the snapshot is read back";
        EXPECT_EQ(get("gaugeSize"), "30");
        EXPECT_EQ(reads(), 2) << "only the write read the file again";

        // A change by somebody else is not seen while the reading lasts...
        writeSettings("[Software\\Zavozi]\r\nopacity=10\r\n");
        EXPECT_EQ(get("opacity"), "75");
    }
    // ...and is once it ends.
    EXPECT_EQ(get("opacity"), "10");
}

TEST_F(SettingsReads, AFailedWriteInASnapshotLeavesWhatTheFileHolds)
{
    writeSettings("[Software\\Zavozi]\r\nopacity=40\r\n");
    const OneSettingsReading reading;
    EXPECT_EQ(get("opacity"), "40");
    mCount.failAt(StorageStep::Rename, EIO);
    put("opacity", QStringLiteral("75"));
    EXPECT_EQ(get("opacity"), "40");
}

// The file rewritten in place with the same size: only its time tells the change.
void rewriteInPlace(const QString& path, const QByteArray& bytes, long nanoseconds)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    const struct timespec times[2] = {{1700000000, nanoseconds}, {1700000000, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

QString SettingsReads::linkedSettings(const QByteArray& bytes)
{
    const QString elsewhere = scratch() + QStringLiteral("/elsewhere");
    EXPECT_TRUE(QDir().mkpath(elsewhere));
    writeSettings("");
    EXPECT_TRUE(QFile::remove(settingsPath()));
    const QString target = elsewhere + QStringLiteral("/settings.ini");
    rewriteInPlace(target, bytes, 100);
    EXPECT_TRUE(QFile::link(target, settingsPath()));
    return target;
}

TEST_F(SettingsReads, AWatchedKeyIsReadAgainOnlyAfterAChange)
{
    writeSettings("[Software\\Zavozi]\r\nunhide=fals\r\n");
    EXPECT_EQ(fGetINISettingWatched(kSection, QStringLiteral("unhide"), settingsPath()), "fals");
    EXPECT_EQ(fGetINISettingWatched(kSection, QStringLiteral("unhide"), settingsPath()), "fals");
    EXPECT_EQ(reads(), 1);

    // Same size, same inode: the times tell, down to the nanosecond.
    rewriteInPlace(settingsPath(), "[Software\\Zavozi]\r\nunhide=true\r\n", 100);
    EXPECT_EQ(fGetINISettingWatched(kSection, QStringLiteral("unhide"), settingsPath()), "true");
    rewriteInPlace(settingsPath(), "[Software\\Zavozi]\r\nunhide=fals\r\n", 200);
    EXPECT_EQ(fGetINISettingWatched(kSection, QStringLiteral("unhide"), settingsPath()), "fals");
    EXPECT_EQ(reads(), 3);

    // A write of ours puts a new file in place, which is not read back.
    put("unhide", QStringLiteral("true"));
    const int afterPut = reads();
    EXPECT_EQ(fGetINISettingWatched(kSection, QStringLiteral("unhide"), settingsPath()), "true");
    EXPECT_EQ(reads(), afterPut);

    // Another key of the same file is another question.
    EXPECT_EQ(fGetINISettingWatched(kSection, QStringLiteral("opacity"), settingsPath()), "");

    // A file that goes and comes back.
    ASSERT_TRUE(QFile::remove(settingsPath()));
    EXPECT_EQ(fGetINISettingWatched(kSection, QStringLiteral("unhide"), settingsPath()), "");
    writeSettings("[Software\\Zavozi]\r\nunhide=true\r\n");
    EXPECT_EQ(fGetINISettingWatched(kSection, QStringLiteral("unhide"), settingsPath()), "true");

    // Too large to read is not opened again until it changes.
    ASSERT_TRUE(QFile::resize(settingsPath(), kMaxSettingsFileBytes + 1));
    EXPECT_EQ(fGetINISettingWatched(kSection, QStringLiteral("unhide"), settingsPath()), "");
    const int opened = reads();
    EXPECT_EQ(fGetINISettingWatched(kSection, QStringLiteral("unhide"), settingsPath()), "");
    EXPECT_EQ(reads(), opened);
}

TEST_F(SettingsReads, AWatchedKeyInAFileThatIsALinkSeesChangesToWhereItLeads)
{
    const QString target = linkedSettings("[Software\\Zavozi]\r\nunhide=fals\r\n");
    EXPECT_EQ(fGetINISettingWatched(kSection, QStringLiteral("unhide"), settingsPath()), "fals");
    rewriteInPlace(target, "[Software\\Zavozi]\r\nunhide=true\r\n", 200);
    EXPECT_EQ(fGetINISettingWatched(kSection, QStringLiteral("unhide"), settingsPath()), "true");
}

TEST_F(SettingsReads, AHeldPlaceInAFileThatIsALinkIsPutBackWhenWhereItLeadsChanged)
{
    const QString target = linkedSettings("[Software\\Zavozi]\r\nformXPos=10\r\n");
    const QList<SettingChange> place = {{QStringLiteral("formXPos"), QStringLiteral("10"), true}};
    EXPECT_TRUE(sHoldINISettings(kSection, place, settingsPath()));
    EXPECT_TRUE(sHoldINISettings(kSection, place, settingsPath()));
    rewriteInPlace(target, "[Software\\Zavozi]\r\nformXPos=99\r\n", 200);
    EXPECT_TRUE(sHoldINISettings(kSection, place, settingsPath()));
    EXPECT_EQ(stored("formXPos"), "10");
}

TEST_F(SettingsReads, AHeldPlaceIsReadAndWrittenOnlyWhenTheFileOrThePlaceChanged)
{
    writeSettings("[Software\\Zavozi]\r\nformXPos=10\r\n");
    const auto place = [&](const char* x, const char* y) {
        return sHoldINISettings(kSection,
                                {{QStringLiteral("formXPos"), QString::fromLatin1(x), true},
                                 {QStringLiteral("formYPos"), QString::fromLatin1(y), true}},
                                settingsPath());
    };
    EXPECT_TRUE(place("10", "20"));
    EXPECT_EQ(stored("formYPos"), "20");
    const int readsBefore = reads(), writesBefore = writes();
    for (int tick = 0; tick < 3; ++tick) EXPECT_TRUE(place("10", "20"));
    EXPECT_EQ(reads(), readsBefore) << "a place the file holds was read again";
    EXPECT_EQ(writes(), writesBefore);

    // Changed by somebody else, in place: the place is put back.
    rewriteInPlace(settingsPath(), "[Software\\Zavozi]\r\nformXPos=99\r\nformYPos=20\r\n", 300);
    EXPECT_TRUE(place("10", "20"));
    EXPECT_EQ(stored("formXPos"), "10");

    // Another place is written, and then held.
    EXPECT_TRUE(place("30", "20"));
    EXPECT_EQ(stored("formXPos"), "30");
    const int readsAfterMove = reads();
    EXPECT_TRUE(place("30", "20"));
    EXPECT_EQ(reads(), readsAfterMove);

    // A put that could not read the file holds nothing: the next one reads it.
    mCount.failAt(StorageStep::OpenForRead, EIO);
    EXPECT_FALSE(place("40", "20"));
    EXPECT_EQ(stored("formXPos"), "30");
    EXPECT_TRUE(place("40", "20"));
    EXPECT_EQ(stored("formXPos"), "40");
}

TEST_F(SettingsReads, AWatchedKeyAndAHeldPlaceEachSeeAChangeTheOtherLookedAtFirst)
{
    // Both look through the one watch of the file's folder: whichever is told of a change first,
    // the other must not take the file for the version it last saw.
    writeSettings("[Software\\Zavozi]\r\nunhide=fals\r\nformXPos=10\r\n");
    const QList<SettingChange> place = {{QStringLiteral("formXPos"), QStringLiteral("10"), true}};
    const auto watched = [this] {
        return fGetINISettingWatched(kSection, QStringLiteral("unhide"), settingsPath());
    };
    EXPECT_TRUE(sHoldINISettings(kSection, place, settingsPath()));
    EXPECT_EQ(watched(), "fals");

    rewriteInPlace(settingsPath(), "[Software\\Zavozi]\r\nunhide=true\r\nformXPos=99\r\n", 300);
    EXPECT_EQ(watched(), "true");
    EXPECT_TRUE(sHoldINISettings(kSection, place, settingsPath()));
    EXPECT_EQ(stored("formXPos"), "10") << "the held place was not put back";

    rewriteInPlace(settingsPath(), "[Software\\Zavozi]\r\nunhide=fals\r\nformXPos=10\r\n", 400);
    EXPECT_TRUE(sHoldINISettings(kSection, place, settingsPath()));
    EXPECT_EQ(watched(), "fals") << "the watched key kept a value the file no longer holds";
}

TEST_F(SettingsReads, TheSettingsTimerReadsOnlyAChangedFile)
{
    startWith("hidingTime=0\r\n");
    frmTimer& timers = gblFrmTimer.get();
    gblMenuForm->mnuHideWidget->trigger();
    timers.settingsTimer_Timer();
    const int readsBefore = reads();
    for (int tick = 0; tick < 5; ++tick) timers.settingsTimer_Timer();
    EXPECT_EQ(reads(), readsBefore) << "an unchanged file was read again";
    EXPECT_TRUE(gblImageWidget->Hidden());

    // A reveal request, as a second copy writes it, is seen at the next tick.
    put("unhide", QStringLiteral("true"));
    timers.settingsTimer_Timer();
    EXPECT_FALSE(gblImageWidget->Hidden());
    EXPECT_FALSE(readSettings().contains("unhide"));
}

} // namespace
