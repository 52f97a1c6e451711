// The two shades of the preferences window: loading, hand choices, automatic mode and its timer;
// the menu's captions and the box of the selected tab under a chosen text colour.

#include "prefsFixture.h"

#include "prefs/rules/storedColour.h"
#include "settings/settingsFile.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace {

const QColor kDark(212, 208, 199);
const QColor kLight(240, 240, 240);
const QColor kClassicFace(212, 208, 200); // 13160660
const QColor kOtherFace(236, 233, 216);

const QString kAutoOn = QStringLiteral("Auto Theme Enabled - Click to Disable");
const QString kAutoOff = QStringLiteral("Auto Theme Disabled - Click to Enable");
const QString kAutoDesign = QStringLiteral("Auto Theme Selection");
const QString kDarkDesign = QStringLiteral("Dark Theme Enable");
const QString kLightDesign = QStringLiteral("Light Theme Enable");
// The entry of the shade in force and of the other one.
const QString kDarkOn = QStringLiteral("Dark Theme Enabled");
const QString kDarkOff = kDarkDesign;
const QString kLightOn = QStringLiteral("Light Theme Enabled");
const QString kLightOff = kLightDesign;
const QString kAutoEnabledText = QStringLiteral(
    "Auto Theme Selection Enabled. If the o/s theme changes the utility should automatically skin "
    "the utility to suit the theme.");
const QString kAutoDisabledText = QStringLiteral("Automatic Theme Selection is now Disabled");

QWidget* control(planetPrefs& window, const char* name)
{
    return window.findChild<QWidget*>(QString::fromLatin1(name));
}

enum class Step { Dark, Light, Auto, Tick };

struct ThemeCase {
    const char* name;
    // The system.
    bool visualStyles;
    QColor buttonFace;
    bool classicCapable;
    // The stored shade (nullopt: empty) and what the user does after opening the window.
    const char* storedShade;
    std::vector<Step> steps;
    // What the window shows afterwards; an invalid shade means none was applied.
    QColor shade;
    bool darkChecked, lightChecked;
    QString darkCaption, lightCaption, autoCaption;
    bool autoChecked, timerOn;
    QString storedKey;
    QStringList messages;
};

std::ostream& operator<<(std::ostream& out, const ThemeCase& c)
{
    return out << c.name;
}

class Themes : public Prefs, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(Themes, ShadeCheckMarksCaptionsTimerAndStoredKey)
{
    const ThemeCase& c = GetParam();
    fake().visualStyles = c.visualStyles;
    fake().buttonFace = c.buttonFace;
    startWith(QByteArray("skinTheme=") + c.storedShade + "\r\n");
    // Start-up fills an empty shade with its default, so the empty cases are set up by hand on a
    // window loaded afresh.
    unloadPreferences();
    gblClassicThemeCapable = c.classicCapable;
    gblSkinTheme = QString::fromLatin1(c.storedShade);
    gblStoredButtonFaceColour = 0;

    planetPrefs& window = opened();
    for (Step step : c.steps) {
        switch (step) {
        case Step::Dark: window.menu.mnuDark->trigger(); break;
        case Step::Light: window.menu.mnuLight->trigger(); break;
        case Step::Auto: window.menu.mnuAuto->trigger(); break;
        case Step::Tick: window.themeTimer_Timer(); break;
        }
    }

    if (c.shade.isValid()) {
        EXPECT_EQ(window.palette().color(QPalette::Window), c.shade);
        EXPECT_EQ(window.btnSave->palette().color(QPalette::Button), c.shade);
        EXPECT_EQ(window.soundsPanel.chkEnableSounds->palette().color(QPalette::Window), c.shade);
        EXPECT_EQ(window.findChild<QFrame*>("fraGeneralInner")->palette().color(QPalette::Window),
                  c.shade);
        EXPECT_EQ(window.windowPanel.sliOpacity->palette().color(QPalette::Window), c.shade);
        EXPECT_EQ(window.aboutPanel.txtAboutText->palette().color(QPalette::Base), c.shade);
    } else {
        EXPECT_NE(window.palette().color(QPalette::Window), kDark);
        EXPECT_FALSE(window.testAttribute(Qt::WA_SetPalette));
    }
    EXPECT_EQ(window.menu.mnuDark->isChecked(), c.darkChecked);
    EXPECT_EQ(window.menu.mnuLight->isChecked(), c.lightChecked);
    EXPECT_EQ(window.menu.mnuDark->text(), c.darkCaption);
    EXPECT_EQ(window.menu.mnuLight->text(), c.lightCaption);
    EXPECT_EQ(window.menu.mnuAuto->text(), c.autoCaption);
    EXPECT_EQ(window.menu.mnuAuto->isChecked(), c.autoChecked);
    EXPECT_EQ(window.themeTimer->isActive(), c.timerOn);
    EXPECT_EQ(stored("skinTheme"), c.storedKey);
    QStringList shown;
    for (const auto& box : fake().messageBoxes) shown << box.text;
    EXPECT_EQ(shown, c.messages);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Prefs, Themes, ::testing::Values(
    // Loading the stored choice: the check mark and caption of the shade, no timer.
    ThemeCase{"stored_dark", true, kOtherFace, false, "dark", {},
              kDark, true, false, kDarkOn, kLightOff, kAutoDesign, false, false, "dark", {}},
    ThemeCase{"stored_light", true, kOtherFace, false, "light", {},
              kLight, false, true, kDarkOff, kLightOn, kAutoDesign, false, false, "light", {}},
    // An odd name loads light and stays stored as it is.
    ThemeCase{"stored_odd_name", true, kOtherFace, false, "blue", {},
              kLight, false, true, kDarkOff, kLightOn, kAutoDesign, false, false, "blue", {}},
    // Nothing stored: the modern rule decides from the button face...
    ThemeCase{"empty_modern_other_face", true, kOtherFace, false, "", {},
              kLight, false, true, kDarkOff, kLightOn, kAutoDesign, false, false, "light", {}},
    ThemeCase{"empty_modern_classic_face", true, kClassicFace, false, "", {},
              kDark, true, false, kDarkOn, kLightOff, kAutoDesign, false, false, "dark", {}},
    // ...or, where the classic look is possible, automatic mode waits for its first tick and
    // leaves the key as start-up filled it in.
    ThemeCase{"empty_classic_capable", true, kOtherFace, true, "", {},
              QColor(), false, false, kDarkDesign, kLightDesign, kAutoOn, false, true, "dark", {}},
    ThemeCase{"empty_classic_capable_first_tick", false, kOtherFace, true, "", {Step::Tick},
              kDark, true, false, kDarkOn, kLightOff, kAutoOn, false, true, "dark", {}},
    // Hand choices.
    ThemeCase{"hand_dark", true, kOtherFace, false, "light", {Step::Dark},
              kDark, true, false, kDarkOn, kLightOff, kAutoOff, false, false, "dark", {}},
    ThemeCase{"hand_dark_then_light", true, kOtherFace, false, "light", {Step::Dark, Step::Light},
              kLight, false, true, kDarkOff, kLightOn, kAutoOff, false, false, "light", {}},
    ThemeCase{"hand_choice_ends_automatic_mode", true, kOtherFace, false, "dark", {Step::Auto, Step::Dark},
              kDark, true, false, kDarkOn, kLightOff, kAutoOff, false, false, "dark",
              {kAutoEnabledText}},
    // Automatic mode under visual styles: the modern rule, whatever shade it picks.
    ThemeCase{"auto_visual_styles_other_face", true, kOtherFace, false, "dark", {Step::Auto},
              kLight, false, true, kDarkOff, kLightOn, kAutoOn, true, true, "light",
              {kAutoEnabledText}},
    // The captions follow the shade the rule picked.
    ThemeCase{"auto_visual_styles_classic_face", true, kClassicFace, false, "light", {Step::Auto},
              kDark, true, false, kDarkOn, kLightOff, kAutoOn, true, true, "dark",
              {kAutoEnabledText}},
    // Automatic mode under the classic look: always dark.
    ThemeCase{"auto_classic_look", false, kOtherFace, false, "light", {Step::Auto},
              kDark, true, false, kDarkOn, kLightOff, kAutoOn, true, true, "dark",
              {kAutoEnabledText}},
    // Switching automatic mode off keeps the shade in force.
    ThemeCase{"auto_on_then_off", true, kOtherFace, false, "dark", {Step::Auto, Step::Auto},
              kLight, false, true, kDarkOff, kLightOn, kAutoOff, false, false, "light",
              {kAutoEnabledText, kAutoDisabledText}}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Faults of the shades and the chosen text colour that are mended: each row sets the window up,
// and checks what a user would have seen go wrong.
struct MendedCase {
    const char* name;
    const char* settings;
    std::function<void(planetPrefs&, FakePlatform&)> check;
};

std::ostream& operator<<(std::ostream& out, const MendedCase& c)
{
    return out << c.name;
}

class Mended : public Prefs, public ::testing::WithParamInterface<MendedCase> {};

TEST_P(Mended, AsTheUserExpects)
{
    startWith(GetParam().settings);
    planetPrefs& window = opened();
    window.show();
    settle();
    GetParam().check(window, fake());
}

// The shade's two captions, then again after the same shade is chosen from the menu by hand.
void expectNamedAsWhenChosen(planetPrefs& window, QAction* sameShade, QAction* otherShade)
{
    const QStringList before{window.menu.mnuDark->text(), window.menu.mnuLight->text()};
    otherShade->trigger();
    sameShade->trigger();
    EXPECT_EQ(before, QStringList({window.menu.mnuDark->text(), window.menu.mnuLight->text()}));
}

const MendedCase kMendedCases[] = {
    {"a chosen text colour leaves the selected tab box alone",
     "skinTheme=dark\r\nprefsFontColour=255\r\n",
     [](planetPrefs& window, FakePlatform&) {
         const QColor red(255, 0, 0);
         ASSERT_EQ(window.findChild<QFrame*>("fraGeneralButton")->frameShape(), QFrame::Box);
         EXPECT_EQ(control(window, "lblGeneral(0)")->palette().color(QPalette::WindowText), red)
             << "the tab's caption is text and takes the colour";
         const QImage box = window.findChild<QFrame*>("fraGeneralButton")->grab().toImage();
         const QColor line = box.pixelColor(0, box.height() / 2);
         EXPECT_NE(line, red);
         EXPECT_EQ(line, window.palette().color(QPalette::WindowText));
     }},
    {"the stored dark shade is named as when chosen", "skinTheme=dark\r\n",
     [](planetPrefs& window, FakePlatform&) {
         expectNamedAsWhenChosen(window, window.menu.mnuDark, window.menu.mnuLight);
     }},
    {"the stored light shade is named as when chosen", "skinTheme=light\r\n",
     [](planetPrefs& window, FakePlatform&) {
         expectNamedAsWhenChosen(window, window.menu.mnuLight, window.menu.mnuDark);
     }},
    {"the dark shade the automatic rule picks is named as when chosen", "skinTheme=light\r\n",
     [](planetPrefs& window, FakePlatform& fake) {
         fake.buttonFace = kClassicFace;
         window.menu.mnuAuto->trigger();
         ASSERT_TRUE(window.menu.mnuDark->isChecked());
         expectNamedAsWhenChosen(window, window.menu.mnuDark, window.menu.mnuLight);
     }},
};

INSTANTIATE_TEST_SUITE_P(Prefs, Mended, ::testing::ValuesIn(kMendedCases), caseName<MendedCase>);

TEST_F(Prefs, UnderVisualStylesEveryTickRewritesTheShade)
{
    startWith("skinTheme=dark\r\n");
    fake().buttonFace = kOtherFace;
    planetPrefs& window = opened();
    window.menu.mnuAuto->trigger();
    ASSERT_EQ(stored("skinTheme"), QStringLiteral("light"));
    // Whatever happened to the key since, the next tick writes the shade again.
    sPutINISetting(gblSettingsSection, QStringLiteral("skinTheme"), QStringLiteral("dark"),
                   gblSettingsFile);
    window.themeTimer_Timer();
    EXPECT_EQ(stored("skinTheme"), QStringLiteral("light"));
    EXPECT_EQ(window.themeTimer->interval(), 10000);
}

TEST_F(Prefs, UnderTheClassicLookTheRuleRunsAgainOnlyWhenTheColourChanges)
{
    startWith("skinTheme=light\r\n");
    fake().visualStyles = false;
    fake().buttonFace = kOtherFace;
    planetPrefs& window = opened();
    window.menu.mnuAuto->trigger();
    ASSERT_EQ(stored("skinTheme"), QStringLiteral("dark"));
    EXPECT_EQ(gblStoredButtonFaceColour, colourValue(kOtherFace));

    sPutINISetting(gblSettingsSection, QStringLiteral("skinTheme"), QStringLiteral("light"),
                   gblSettingsFile);
    window.themeTimer_Timer();
    EXPECT_EQ(stored("skinTheme"), QStringLiteral("light")) << "same colour: nothing runs";

    fake().buttonFace = kClassicFace;
    window.themeTimer_Timer();
    EXPECT_EQ(stored("skinTheme"), QStringLiteral("dark"));
    EXPECT_EQ(gblStoredButtonFaceColour, 13160660);
}

TEST_F(Prefs, OnlyTheRedComponentDecidesTheIconsAndCheckMark)
{
    startWith("skinTheme=light\r\n");
    planetPrefs& window = opened();
    window.setIconImagesDark();
    const QImage darkIcon = window.findChild<PictureBox*>("imgGeneral")->pixmap().toImage();
    window.setIconImagesLight();
    const QImage lightIcon = window.findChild<PictureBox*>("imgGeneral")->pixmap().toImage();
    ASSERT_NE(darkIcon, lightIcon);

    window.setThemeShade(212, 0, 0);
    EXPECT_TRUE(window.menu.mnuDark->isChecked());
    EXPECT_FALSE(window.menu.mnuLight->isChecked());
    EXPECT_EQ(window.findChild<PictureBox*>("imgGeneral")->pixmap().toImage(), darkIcon);
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(212, 0, 0));

    window.setThemeShade(211, 208, 199);
    EXPECT_TRUE(window.menu.mnuLight->isChecked());
    EXPECT_EQ(window.findChild<PictureBox*>("imgGeneral")->pixmap().toImage(), lightIcon);
}

TEST_F(Prefs, TextBoxesComboBoxesAndPicturesKeepTheirOwnBackground)
{
    startWith("skinTheme=dark\r\n");
    planetPrefs& window = opened();
    EXPECT_NE(window.developmentPanel.txtDblClickCommand->palette().color(QPalette::Base), kDark);
    EXPECT_NE(window.developmentPanel.cmbDebug->palette().color(QPalette::Button), kDark);
    EXPECT_FALSE(window.findChild<PictureBox*>("imgGeneral")->testAttribute(Qt::WA_SetPalette));
    EXPECT_EQ(control<QLabel>("lblFontsTab(2)")->palette().color(QPalette::Window), kDark);
}

TEST_F(Prefs, BothShadesLookRight)
{
    startWith("skinTheme=dark\r\nlastSelectedTab=config\r\n");
    planetPrefs& window = opened();
    window.show();
    settle();
    saveSnapshot(window.grab().toImage(), QStringLiteral("prefs-theme-dark.png"));
    window.menu.mnuLight->trigger();
    settle();
    saveSnapshot(window.grab().toImage(), QStringLiteral("prefs-theme-light.png"));
    EXPECT_EQ(window.grab().toImage().pixelColor(4, window.height() - 4), kLight);
}

} // namespace
