/*
 * Checks the table of settings keys and what reading a settings file and then validating it leaves
 * in the globals. Each fixture test writes a file, runs the same read-then-validate sequence, and
 * compares globals against expected strings. The files tested are absent, empty, header-only,
 * hand-written and random bytes.
 */
#include "app/modMain.h"
#include "core/globals.h"
#include "settings/settingsFile.h"
#include "settings/settingsKeys.h"
#include "testSupport.h"

#include <QSet>

namespace {

class SettingsKeys : public ZavoziTest {
protected:
    // Order matters: validateInputs sees only what readSettingsFile put into the globals.
    void readAndValidate()
    {
        getToolSettingsFile();
        readSettingsFile(gblSettingsSection, gblSettingsFile);
        validateInputs();
    }
};

TEST_F(SettingsKeys, EveryKeyHasItsOwnGlobal)
{
    // Names are compared without regard to case, so two rows must differ by more than case.
    QSet<QString> names;
    // Holds addresses, so two rows naming the same global object count once and leave the set
    // smaller than the table.
    QSet<const QString*> globals;
    for (const SettingKey& row : settingKeys()) {
        names.insert(QString::fromLatin1(row.key).toLower());
        globals.insert(row.global);
    }
    EXPECT_EQ(names.size(), qsizetype(settingKeys().size())) << "a key is listed twice";
    EXPECT_EQ(globals.size(), qsizetype(settingKeys().size())) << "two keys share a global";
}

TEST_F(SettingsKeys, MissingOrEmptyFileGivesEveryDefault)
{
    for (const QByteArray& content : {QByteArray(), QByteArray("[Software\\Zavozi]\r\n")}) {
        // Resets the globals on each pass, so the header-only file is not judged by values the
        // empty file's pass left behind.
        initialiseGlobalVars();
        writeSettings(content);
        readAndValidate();
        EXPECT_EQ(gblStartup, "1");
        EXPECT_EQ(gblGaugeSize, "25");
        EXPECT_EQ(gblScrollWheelDirection, "1");
        EXPECT_EQ(gblPrefsFont, "times new roman");
        EXPECT_EQ(gblPrefsFontSize, "8");
        EXPECT_EQ(gblLastSelectedTab, "general");
        EXPECT_EQ(gblSkinTheme, "dark");
        EXPECT_EQ(gblWindowLevel, "1");
        EXPECT_EQ(gblOpacity, "100");
        EXPECT_EQ(gblHidingTime, "0");
        EXPECT_EQ(gblFirstTimeRun, "true");
        EXPECT_EQ(gblWidgetHidden, "0");
        // Settings without a default stay empty.
        EXPECT_EQ(gblMaximiseFormX, "");
        EXPECT_EQ(gblLandscapeHoffset, "");
        EXPECT_EQ(gblDblClickCommand, "");
    }
}

// A path with no file behind it differs from an empty file: the read changes nothing, so the 77
// set beforehand survives and no message box appears.
TEST_F(SettingsKeys, NoFileAtAllLeavesSettingsAlone)
{
    gblGaugeSize = QStringLiteral("77");
    readSettingsFile(gblSettingsSection,
                     configFolder() + QStringLiteral("\\nowhere\\settings.ini"));
    EXPECT_EQ(gblGaugeSize, "77");
    EXPECT_TRUE(fake().messageBoxes.isEmpty());
}

TEST_F(SettingsKeys, ValuesPassValidationUnchecked)
{
    writeSettings("[Software\\Zavozi]\r\n"
                  "gaugeSize=abc\r\n"
                  "opacity=\r\n"
                  "hidingTime=9\r\n"
                  "widgetHidden=1\r\n"
                  "PrefsFontColour=255\r\n"
                  "maximiseFormX= 120\r\n"
                  "windowLevel=\"2\"\r\n");
    readAndValidate();
    EXPECT_EQ(gblGaugeSize, "abc");
    // An empty value counts as absent and gets its default, while "abc" for gaugeSize passes
    // through unchecked.
    EXPECT_EQ(gblOpacity, "100");
    EXPECT_EQ(gblHidingTime, "9");
    EXPECT_EQ(gblWidgetHidden, "0") << "the widget always starts visible";
    EXPECT_EQ(gblPrefsFontColour, "255");
    // The leading space of " 120" and the quotes around "2" are stripped on reading.
    EXPECT_EQ(gblMaximiseFormX, "120");
    EXPECT_EQ(gblWindowLevel, "2");
    // Validation changes only the global; the file still holds widgetHidden=1.
    EXPECT_EQ(readSettings().count("widgetHidden=1"), 1) << "the key keeps its value";
}

TEST_F(SettingsKeys, GarbageFileReadsAsDefaults)
{
    QByteArray garbage;
    // Because 131 is odd, every run of 256 steps hits each byte value once: i=0 gives 17, i=1
    // gives 148.
    for (int i = 0; i < 100000; ++i) garbage.append(char((i * 131 + 17) % 256));
    writeSettings(garbage);
    readAndValidate();
    EXPECT_EQ(gblGaugeSize, "25");
    EXPECT_EQ(gblFirstTimeRun, "true");
    EXPECT_TRUE(fake().messageBoxes.isEmpty());
}

} // namespace
