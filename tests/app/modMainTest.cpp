/*
 * Tests the start-up functions: the hiding-time table, which globals initialiseGlobalVars clears,
 * the "unhide" command-line argument, and recording the first run in the settings file.
 */
#include "app/modMain.h"
#include "core/globals.h"
#include "display/hidingTime.h"
#include "settings/settingsFile.h"
#include "testSupport.h"

namespace {

class StartUp : public ZavoziTest {};

TEST_F(StartUp, HidingTimeTable)
{
    const struct {
        const char* setting;
        qint16 minutes;
    } cases[] = {{"0", 1}, {"1", 5}, {"2", 10}, {"3", 20}, {"4", 30}, {"5", 60},
                 {"9", 7}, {"", 7},  {" 1", 7}, {"01", 7}, {"abc", 7}};
    for (const auto& c : cases) {
        gblHidingMinutes = 7; // any other text leaves the minutes as they were
        gblHidingTime = QString::fromLatin1(c.setting);
        setHidingTime();
        EXPECT_EQ(gblHidingMinutes, c.minutes) << "hidingTime=" << c.setting;
    }
}

TEST_F(StartUp, InitialisingKeepsTheRevealRequest)
{
    gblUnhide = QStringLiteral("true");
    gblGaugeSize = QStringLiteral("50");
    gblHidingMinutes = 20;
    // Gauge size and hiding minutes are cleared, but gblUnhide is kept, so a reveal request read
    // earlier survives initialisation.
    initialiseGlobalVars();
    EXPECT_EQ(gblUnhide, "true");
    EXPECT_EQ(gblGaugeSize, "");
    EXPECT_EQ(gblHidingMinutes, 0);
    EXPECT_EQ(gblSettingsSection, "Software\\Zavozi");
}

TEST_F(StartUp, UnhideArgumentWritesTheRequestSavesThePlaceAndEnds)
{
    startWith("maximiseFormX=300\r\nmaximiseFormY=200\r\n");
    handleUnhideMode(QStringLiteral("unhide"));
    EXPECT_EQ(fGetINISetting(gblSettingsSection, QStringLiteral("unhide"), gblSettingsFile),
              "true");
    // The blank in "= 300" is how the normal shutdown writes numbers, as singleText's leading
    // blank does.
    EXPECT_TRUE(readSettings().contains("maximiseFormX= 300\r\n")) << "the normal shutdown ran";
    EXPECT_FALSE(fake().endRequests.isEmpty());
    EXPECT_TRUE(fake().messageBoxes.isEmpty());
}

TEST_F(StartUp, OtherArgumentsStartNormally)
{
    getToolSettingsFile();
    // Only the exact, lower-case "unhide" acts. A different case, an empty text, a trailing blank
    // or an extra word start normally and write nothing.
    for (const char* argument : {"Unhide", "", "unhide ", "unhide x"}) {
        handleUnhideMode(QString::fromLatin1(argument));
        EXPECT_TRUE(fake().endRequests.isEmpty()) << argument;
    }
    EXPECT_FALSE(readSettings().contains("unhide"));
}

TEST_F(StartUp, FirstRunIsRecordedOnce)
{
    getToolSettingsFile();
    gblFirstTimeRun = QStringLiteral("true");
    checkFirstTime();
    EXPECT_EQ(gblFirstTimeRun, "false");
    EXPECT_EQ(fGetINISetting(gblSettingsSection, QStringLiteral("firstTimeRun"), gblSettingsFile),
              "false");

    // Anything but exactly "true" is not a first run.
    writeSettings("");
    // For any other value, checkFirstTime leaves gblFirstTimeRun and the emptied settings file as
    // they were.
    for (const char* value : {"false", "True", "1"}) {
        gblFirstTimeRun = QString::fromLatin1(value);
        checkFirstTime();
        EXPECT_EQ(gblFirstTimeRun, value);
    }
    EXPECT_EQ(readSettings(), QByteArray());
}

} // namespace
