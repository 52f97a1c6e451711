/*
 * Checks what the preferences window's Save writes and applies. It covers each control's value in
 * its stored form, keys in kSavedKeys order, values changed outside the window, the logon entry,
 * and stored values no control can show. Each TEST_F builds settings text with startWith, opens
 * the window with opened(), changes controls and clicks btnSave. It then reads the result back
 * through stored() or through the raw bytes from readSettings(). One plain TEST checks the
 * saved-key list, the key vocabulary and the settings the window shows against one another,
 * without opening a window.
 */
#include "prefsFixture.h"

#include "display/cwPlanet.h"
#include "menu/menuForm.h"
#include "prefs/binding/storedPreferences.h"
#include "settings/settingsFile.h"
#include "settings/settingsKeys.h"

#include <QApplication>
#include <QFile>
#include <QTest>

TEST_F(Prefs, SaveWritesEveryControlWithItsStoredForm)
{
    startWith(
        "gaugeSize=40\r\nopacity=80\r\nwindowLevel=1\r\nlastSelectedTab=sounds\r\n"
        "maximiseFormX=300\r\nmaximiseFormY=200\r\nplanetSelection=3\r\nprefsFontColour=255\r\n"
        "debug=1\r\n");
    planetPrefs& window = opened();
    window.configPanel.sliGaugeSize->setValue(150);
    window.windowPanel.sliOpacity->setValue(60);
    window.windowPanel.cmbWindowLevel->setCurrentIndex(2);
    window.windowPanel.cmbHidingTime->setCurrentIndex(3);
    window.configPanel.cmbScrollWheelDirection->setCurrentIndex(0);
    window.configPanel.chkShowTaskbar->setCheckState(Qt::PartiallyChecked);
    window.soundsPanel.chkEnableSounds->setCheckState(Qt::Unchecked);
    window.developmentPanel.txtDblClickCommand->setText(QStringLiteral("notepad.exe"));
    window.developmentPanel.txtDefaultEditor->setText(QStringLiteral("C:\\z\\z.pro"));
    // Text boxes are stored as typed, even text that is not a number or is empty.
    window.positionPanel.txtPortraitHoffset->setText(QStringLiteral("not a number"));
    window.positionPanel.txtLandscapeHoffset->clear();
    window.btnSave->click();

    // clang-format off
    const std::pair<const char*, const char*> expected[] = {
        {"gaugeSize", "150"},         {"opacity", "60"},
        {"windowLevel", "2"},         {"hidingTime", "3"},
        {"scrollWheelDirection", "0"}, {"showTaskbar", "2"},
        {"enableSounds", "0"},        {"dblClickCommand", "notepad.exe"},
        {"defaultEditor", "C:\\z\\z.pro"}, {"portraitHoffset", "not a number"},
        {"landscapeHoffset", ""},     {"lastSelectedTab", "sounds"},
        {"planetSelection", "3"},     {"prefsFontColour", "255"},
        {"maximiseFormX", "300"},     {"debug", "1"},
    };
    // clang-format on
    for (const auto& [key, value] : expected)
        EXPECT_EQ(stored(key), QString::fromLatin1(value)) << key;
    // The empty box is written empty, while the running program fills its setting afterwards.
    EXPECT_NE(readSettings().indexOf("landscapeHoffset=\r\n"), -1);
    EXPECT_DOUBLE_EQ(gblImageWidget->Zoom(), 1.2);
    // Once its changes are stored, Save disables itself until the next change.
    EXPECT_FALSE(window.btnSave->isEnabled());
}

TEST_F(Prefs, SaveWritesTheKeysInTheirOrder)
{
    startWith("");
    planetPrefs& window = opened();
    // An empty section: every key Save writes is new, so the file lists them in writing order.
    writeSettings("[Software\\Zavozi]\r\n");
    window.btnSave->click();
    QStringList keys;
    // The key is the text before the first "=". Splitting on '\n' leaves a '\r' only at line ends,
    // which the key never reaches.
    for (const QByteArray& line : readSettings().split('\n'))
        if (line.contains('=')) keys << QString::fromLatin1(line.left(line.indexOf('=')));
    QStringList expected;
    for (const char* key : kSavedKeys) expected << QString::fromLatin1(key);
    EXPECT_EQ(keys, expected);
}

// A key Save writes that the vocabulary lacks fails every Save; a setting the window shows that
// Save leaves out loses the user's change to it.
TEST(SaveOrder, NamesVocabularyKeysOnceAndEverySettingTheWindowShows)
{
    // Every saved key must resolve through settingKey without throwing and must appear only once.
    QStringList saved;
    for (const char* key : savedKeys()) {
        EXPECT_NO_THROW(settingKey(key)) << key;
        EXPECT_FALSE(saved.contains(QLatin1String(key))) << key << " is written twice";
        saved << QString::fromLatin1(key);
    }
    const std::span<const SettingKey> vocabulary = settingKeys();
    for (const StoredPreference& row : storedPreferences()) {
        if (!row.global) continue;
        // Rows are matched to vocabulary keys by the address of the global they bind, not by name.
        // Rows with no global are skipped.
        const auto known =
            std::find_if(vocabulary.begin(), vocabulary.end(),
                         [&](const SettingKey& key) { return key.global == row.global; });
        ASSERT_NE(known, vocabulary.end()) << row.control << " shows a setting with no key";
        EXPECT_TRUE(saved.contains(QLatin1String(known->key)))
            << row.control << " shows " << known->key << ", which Save does not write";
    }
}

TEST_F(Prefs, ALockedPositionIsSavedWithItsLeadingBlank)
{
    // With dragging prevented, Save writes the maximise X position into landscapeHoffset with a
    // leading blank, both in the global and in the file bytes.
    startWith("preventDragging=1\r\nmaximiseFormX=300\r\nmaximiseFormY=200\r\n");
    opened().btnSave->click();
    EXPECT_EQ(gblLandscapeHoffset, QStringLiteral(" 300"));
    EXPECT_NE(readSettings().indexOf("landscapeHoffset= 300\r\n"), -1);
}

TEST_F(Prefs, TheLogonEntryFollowsTheStartupBox)
{
    startWith("startup=0\r\n");
    planetPrefs& window = opened();
    window.btnSave->click();
    // Even with startup off, Save makes a logon call, with an empty command.
    ASSERT_FALSE(fake().logonCalls.isEmpty());
    EXPECT_EQ(fake().logonCalls.last().name, QStringLiteral("ZadiviRadivi"));
    EXPECT_EQ(fake().logonCalls.last().command, QString());

    window.generalPanel.chkGenStartup->setCheckState(Qt::Checked);
    window.btnSave->click();
    // The running program, never a name made up from its content folder.
    EXPECT_EQ(fake().logonCalls.last().command, QStringLiteral("\"" ZAVOZI_EXECUTABLE "\""));
    EXPECT_EQ(stored("startup"), QStringLiteral("1"));
}

TEST_F(Prefs, SaveWithoutASettingsFileStillAppliesTheSettings)
{
    startWith("");
    planetPrefs& window = opened();
    QFile::remove(settingsPath());
    window.configPanel.sliGaugeSize->setValue(50);
    window.btnSave->click();
    // With no settings file, Save still sets the globals and disables itself, but creates no file.
    EXPECT_FALSE(QFile::exists(settingsPath()));
    EXPECT_EQ(gblGaugeSize, QStringLiteral("50"));
    EXPECT_FALSE(window.btnSave->isEnabled());
}

TEST_F(Prefs, SaveDisablesItselfAndGivesTheWindowTheFocus)
{
    startWith("");
    planetPrefs& window = opened();
    window.configPanel.sliGaugeSize->setValue(70);
    window.btnSave->setFocus();
    window.btnSave->click();
    settle();
    EXPECT_EQ(stored("gaugeSize"), QStringLiteral("70"));
    EXPECT_FALSE(window.btnSave->isEnabled());
    // After Save, the preferences window is the active window.
    EXPECT_EQ(QApplication::activeWindow(), &window);
}

// A Ctrl+wheel size is written once the wheel rests; a Save made before that comes after it.
TEST_F(Prefs, ASizeSavedWhileAWheelSizeWaitsIsTheOneKept)
{
    startWith("gaugeSize=40\r\nscrollWheelDirection=1\r\n");
    // A notch of 120 with direction 1 raises the size from 40 to 42. The file write waits for the
    // wheel's timer.
    gblImageWidget->W_MouseWheel(Qt::NoButton, Qt::ControlModifier, 120, 1, 0, 0);
    EXPECT_EQ(gblGaugeSize, "42");
    ASSERT_TRUE(settingsWritePending());
    planetPrefs& window = opened();
    EXPECT_EQ(window.configPanel.sliGaugeSize->value(), 42) << "the window shows the wheel's size";
    window.configPanel.sliGaugeSize->setValue(80);
    window.btnSave->click();
    const auto onDisk = [this] {
        for (const QByteArray& line : readSettings().split('\n'))
            if (line.startsWith("gaugeSize=")) return line.mid(10).trimmed();
        return QByteArray();
    };
    EXPECT_EQ(onDisk(), "80");
    // Save stored the wheel's size first: when the wheel's timer runs out, nothing older is left.
    EXPECT_FALSE(settingsWritePending());
    flushPendingSettings();
    EXPECT_EQ(onDisk(), "80");
    EXPECT_EQ(gblGaugeSize, "80");
}

// Each case changes a stored value outside the window while the window's controls hold the older
// one. Save must not write the older value back.
TEST_F(Prefs, SaveKeepsWhatWasChangedOutsideTheWindow)
{
    struct Case {
        const char* name;
        const char* lines;
        std::function<void()> elsewhere;
        const char* key;
        bool reopened; // opened and closed once before the change
    } cases[] = {
        {"resized with Ctrl+wheel", "gaugeSize=40\r\n",
         [] { gblImageWidget->W_MouseWheel(Qt::NoButton, Qt::ControlModifier, 120, 3, 0, 0); },
         "gaugeSize", false},
        {"unlocked from the menu", "preventDragging=1\r\n",
         [] { gblMenuForm->mnuLockWidget_Click(); }, "preventDragging", false},
        {"functions switched off", "gaugeFunctions=1\r\n",
         [] { gblMenuForm->mnuSwitchOff_Click(); }, "gaugeFunctions", false},
        {"hidden from the menu", "", [] { gblMenuForm->mnuHideWidget_Click(); }, "widgetHidden",
         false},
        {"resized after a close", "gaugeSize=40\r\n",
         [] { gblImageWidget->W_MouseWheel(Qt::NoButton, Qt::ControlModifier, 120, -2, 0, 0); },
         "gaugeSize", true},
        {"unlocked after a close", "preventDragging=1\r\n",
         [] { gblMenuForm->mnuLockWidget_Click(); }, "preventDragging", true},
    };
    for (const Case& c : cases) {
        startWith(c.lines);
        if (c.reopened) {
            // Cancel once, so the window has been opened and closed before the outside change.
            opened().btnCancel->click();
            settle();
        }
        const QString before = stored(c.key);
        c.elsewhere();
        const QString after = stored(c.key);
        // The ASSERT makes sure the outside change reached the file, so the final comparison
        // cannot pass trivially.
        ASSERT_NE(after, before) << c.name;
        opened().btnSave->click();
        EXPECT_EQ(stored(c.key), after) << c.name;
        unloadEverything();
    }
}

// Cancel leaves the size of 80 on the widget, so the zoom is 0.8, but the file keeps 40. Reopening
// shows 80.
TEST_F(Prefs, ReopeningKeepsAnUnsavedSizeOnTheWidget)
{
    startWith("gaugeSize=40\r\n");
    opened().configPanel.sliGaugeSize->setValue(80);
    prefs().btnCancel->click();
    settle();
    planetPrefs& window = opened();
    EXPECT_EQ(window.configPanel.sliGaugeSize->value(), 80);
    EXPECT_DOUBLE_EQ(gblImageWidget->Zoom(), 0.8);
    EXPECT_EQ(stored("gaugeSize"), QStringLiteral("40"));
}

// Stored values that no control can show are saved back unchanged unless the user sets that
// control. In that case the user's value is written.
TEST_F(Prefs, AStoredValueNoControlCanShowSurvivesSave)
{
    struct Case {
        const char* lines;
        const char* key;
        std::function<void(planetPrefs&)> userChange; // none: the control is left alone
        const char* saved;
    } cases[] = {
        {"windowLevel=7\r\n", "windowLevel", nullptr, "7"},
        {"gaugeSize=300\r\n", "gaugeSize", nullptr, "300"},
        {"hidingTime=9\r\n", "hidingTime", nullptr, "9"},
        {"enableSounds=5\r\n", "enableSounds", nullptr, "5"},
        {"opacity=5\r\n", "opacity", nullptr, "5"},
        {"windowLevel=7\r\n", "windowLevel",
         [](planetPrefs& window) { window.windowPanel.cmbWindowLevel->setCurrentIndex(1); }, "1"},
        {"gaugeSize=300\r\n", "gaugeSize",
         [](planetPrefs& window) { window.configPanel.sliGaugeSize->setValue(150); }, "150"},
    };
    for (const Case& c : cases) {
        startWith(c.lines);
        planetPrefs& window = opened();
        // The refusal is reported as the window loads.
        EXPECT_FALSE(fake().messageBoxes.isEmpty()) << c.lines;
        // With no userChange, the control loaded from the refused value is left untouched.
        if (c.userChange) c.userChange(window);
        window.btnSave->click();
        EXPECT_EQ(stored(c.key), QString::fromLatin1(c.saved)) << c.lines;
        unloadEverything();
        // The refusal box from this case is cleared, so the next case's check sees only its own
        // box.
        fake().messageBoxes.clear();
    }
}
