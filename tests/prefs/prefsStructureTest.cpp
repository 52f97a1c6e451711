/*
 * Checks how the preferences window is built, not how it behaves. Every name in kControls must
 * exist exactly once, with its Qt class name, its caption where one is given, and its panel.
 * Further tests pin timer intervals and activity, slider ranges, the popup menu's entries and the
 * items of each drop-down list. captionOf and panelOf turn a found widget into the two strings
 * compared with each table row. Each test starts from an empty settings text, so it checks the
 * window as built with no stored choices.
 */
#include "prefsFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// One expected control: the objectName searched with findChildren, the class name its metaObject
// must report exactly, and the caption and panel that captionOf and panelOf must return for it.
struct Control {
    const char* name;
    const char* kind;
    // An empty string is still compared, so rows such as fraAllowShutdowns with "" require an
    // empty group title. nullptr skips the caption check for line edits, sliders, pictures and
    // frames that have no text to compare.
    const char* caption; // nullptr: not checked
    // The panels' own rows list "" too, because panelOf starts above the control. A nested group
    // such as fraHiding names the panel around it, here fraWindow.
    const char* panel;   // the panel holding it; "" for the form level
};

// clang-format off
const Control kControls[] = {
    {"btnSave", "QPushButton", "&Save", ""},
    {"btnHelp", "QPushButton", "Help", ""},
    {"btnCancel", "QPushButton", "&Close", ""},
    {"chkEnableResizing", "QCheckBox", "Enable Corner Resize", ""},
    {"lblAsterix", "QLabel", "All controls marked with a * take effect immediately.", ""},
    {"fraGeneralButton", "PrefsTabButton", nullptr, ""},
    {"fraConfigButton", "PrefsTabButton", nullptr, ""},
    {"fraPositionButton", "PrefsTabButton", nullptr, ""},
    {"fraFontsButton", "PrefsTabButton", nullptr, ""},
    {"fraSoundsButton", "PrefsTabButton", nullptr, ""},
    {"fraWindowButton", "PrefsTabButton", nullptr, ""},
    {"fraDevelopmentButton", "PrefsTabButton", nullptr, ""},
    {"fraAboutButton", "PrefsTabButton", nullptr, ""},
    {"lblGeneral(0)", "QLabel", "General", ""},
    {"lblConfig(0)", "QLabel", "Config.", ""},
    {"lblPosition(0)", "QLabel", "Position", ""},
    {"lblFonts", "QLabel", "Fonts", ""},
    {"lblSounds", "QLabel", "Sounds", ""},
    {"lblWindow", "QLabel", "Window", ""},
    {"lblDevelopment", "QLabel", "Development", ""},
    {"lblAbout", "QLabel", "About", ""},
    {"imgGeneral", "PictureBox", nullptr, ""},
    {"imgGeneralClicked", "PictureBox", nullptr, ""},
    {"imgConfig", "PictureBox", nullptr, ""},
    {"imgConfigClicked", "PictureBox", nullptr, ""},
    {"imgPosition", "PictureBox", nullptr, ""},
    {"imgPositionClicked", "PictureBox", nullptr, ""},
    {"imgFonts", "PictureBox", nullptr, ""},
    {"imgFontsClicked", "PictureBox", nullptr, ""},
    {"imgSounds", "PictureBox", nullptr, ""},
    {"imgSoundsClicked", "PictureBox", nullptr, ""},
    {"imgWindow", "PictureBox", nullptr, ""},
    {"imgWindowClicked", "PictureBox", nullptr, ""},
    {"imgDevelopment", "PictureBox", nullptr, ""},
    {"imgDevelopmentClicked", "PictureBox", nullptr, ""},
    {"imgAbout", "PictureBox", nullptr, ""},
    {"imgAboutClicked", "PictureBox", nullptr, ""},

    {"fraGeneral", "QGroupBox", "General", ""},
    {"fraGeneralInner", "QFrame", nullptr, "fraGeneral"},
    {"chkGenStartup", "PrefsCheckBox", "Run this widget at Windows Startup *", "fraGeneral"},
    {"chkGaugeFunctions", "PrefsCheckBox", "Double Click Enabled *", "fraGeneral"},
    {"lblGeneral(11)", "QLabel", "Auto Start :", "fraGeneral"},
    {"lblGeneral(6)", "QLabel", "Stamp Functions :", "fraGeneral"},
    {"lblGeneral(2)", "QLabel", "When checked this box enables the double click functionality. That's it! *",
     "fraGeneral"},

    {"fraConfig", "QGroupBox", "Configuration", ""},
    {"fraConfigInner", "QFrame", nullptr, "fraConfig"},
    {"lblConfiguration(1)", "QLabel", "Gauge Size :", "fraConfig"},
    {"sliGaugeSize", "QSlider", nullptr, "fraConfig"},
    {"lblGaugeSize(0)", "QLabel", "5", "fraConfig"},
    {"lblGaugeSize(1)", "QLabel", "50", "fraConfig"},
    {"lblGaugeSize(2)", "QLabel", "90", "fraConfig"},
    {"lblGaugeSize(3)", "QLabel", "130", "fraConfig"},
    {"lblGaugeSize(4)", "QLabel", "180", "fraConfig"},
    {"lblGaugeSize(5)", "QLabel", "220 (%)", "fraConfig"},
    {"lblConfiguration(2)", "QLabel",
     "Adjust to a percentage of the original size. You can also use Ctrl+Mousewheel. Immediate. *", "fraConfig"},
    {"lblConfiguration(3)", "QLabel", "Mouse Wheel Resize :", "fraConfig"},
    {"cmbScrollWheelDirection", "QComboBox", nullptr, "fraConfig"},
    {"lblConfiguration(6)", "QLabel",
     "The scroll-wheel resizing direction can be determined here. The direction chosen causes the image to grow. *",
     "fraConfig"},
    {"chkEnableTooltips", "PrefsCheckBox", "Enable Tooltips on all Controls", "fraConfig"},
    {"chkEnableBalloonTooltips", "PrefsCheckBox", "Enable Balloon Tooltips on all Controls *", "fraConfig"},
    {"chkShowTaskbar", "PrefsCheckBox", "Show Widget in Taskbar", "fraConfig"},
    {"fraAllowShutdowns", "QGroupBox", "", "fraConfig"},
    {"lblConfigurationTab(8)", "QLabel", "", "fraConfig"},

    {"fraPosition", "QGroupBox", "Position", ""},
    {"fraPositionInner", "QFrame", nullptr, "fraPosition"},
    {"lblPosition(3)", "QLabel", "Aspect Ratio Hidden Mode :", "fraPosition"},
    {"cmbAspectHidden", "QComboBox", nullptr, "fraPosition"},
    {"lblPosition(6)", "QLabel",
     "Tablets only. Don't fiddle with this unless you really know what you are doing. Here you can choose "
     "whether this widget is hidden by default in either landscape or portrait mode or not at all. This option "
     "allows you to have certain widgets that do not obscure the screen in either landscape or portrait. If you "
     "accidentally set it so you can't find your widget on screen then change the setting here to NONE.",
     "fraPosition"},
    {"lblPosition(8)", "QLabel", "Widget Position by Percent:", "fraPosition"},
    {"cmbWidgetPosition", "QComboBox", nullptr, "fraPosition"},
    {"lblPosition(10)", "QLabel",
     "Tablets only. The widget can be positioned proportionally when switching between portrait/landscape. If "
     "you want to enable this, disable the options below.",
     "fraPosition"},
    {"lblPosition(13)", "QLabel", "Widget Locked in Landscape:", "fraPosition"},
    {"cmbWidgetLandscape", "QComboBox", nullptr, "fraPosition"},
    {"lblPosition(14)", "QLabel", "Landscape Left X pos :", "fraPosition"},
    {"txtLandscapeHoffset", "QLineEdit", nullptr, "fraPosition"},
    {"lblPosition(15)", "QLabel", "Landscape Top Y pos :", "fraPosition"},
    {"txtLandscapeVoffset", "QLineEdit", nullptr, "fraPosition"},
    {"lblPosition(11)", "QLabel", "Widget Locked in Portrait:", "fraPosition"},
    {"cmbWidgetPortrait", "QComboBox", nullptr, "fraPosition"},
    {"lblPosition(16)", "QLabel", "Portrait Left X pos :", "fraPosition"},
    {"txtPortraitHoffset", "QLineEdit", nullptr, "fraPosition"},
    {"lblPosition(17)", "QLabel", "Portrait Top Y pos :", "fraPosition"},
    {"txtPortraitYoffset", "QLineEdit", nullptr, "fraPosition"},
    {"Label1", "QLabel", "(px)", "fraPosition"},
    {"Label2", "QLabel", "(px)", "fraPosition"},
    {"lblPosition(12)", "QLabel",
     "Checking this box turns off the ability to drag the program with the mouse. The widget can be locked into "
     "a certain position in either landscape/portrait mode, it ensures that the widget always appears exactly "
     "where you want it to. Using the fields adjacent, you can assign a default x/y position for both Landscape "
     "or Portrait mode. When the widget is locked in place (using the Widget Position Locked option in the "
     "Window Tab), this value is set automatically.",
     "fraPosition"},
    {"chkPreventDragging", "PrefsCheckBox", "Widget Position Locked. *", "fraPosition"},
    {"lblPosition(1)", "QLabel", "*", "fraPosition"},

    {"fraFonts", "QGroupBox", "Fonts", ""},
    {"fraFontsInner", "QFrame", nullptr, "fraFonts"},
    {"lblFontsTab(2)", "QLabel", "Config Window Font:", "fraFonts"},
    {"txtPrefsFont", "QLineEdit", nullptr, "fraFonts"},
    {"btnPrefsFont", "QPushButton", "Font", "fraFonts"},
    {"lblFontsTab(6)", "QLabel", "Choose a font to be used for the text in this preferences window alone. *",
     "fraFonts"},
    {"lblFontsTab(3)", "QLabel", "Font Size :", "fraFonts"},
    {"txtPrefsFontSize", "QLineEdit", nullptr, "fraFonts"},
    {"lblFontsTab(7)", "QLabel", "The chosen font size *", "fraFonts"},
    {"lblCurrentFontsTab", "QLabel", "Current font", "fraFonts"},
    {"txtPrefsFontCurrentSize", "QLineEdit", nullptr, "fraFonts"},
    {"lblFontsTab(0)", "QLabel",
     "At the moment the font changes will only affect the preferences screen (that you are now using) as the "
     "main program has no visual text elements that can be adapted to a specific font.",
     "fraFonts"},
    {"lblFontsTab(1)", "QLabel", "My preferred font for this utility is Centurion Light SF at 8pt size.",
     "fraFonts"},

    {"fraSounds", "QGroupBox", "Sounds", ""},
    {"fraSoundsInner", "QFrame", nullptr, "fraSounds"},
    {"lblDebug(3)", "QLabel", "Audio :", "fraSounds"},
    {"chkEnableSounds", "PrefsCheckBox", "Enable Sounds for the Animations ", "fraSounds"},
    {"lblSoundsTab(4)", "QLabel",
     "When checked, this box enables all the sounds used during any animation/interaction with the main program.",
     "fraSounds"},

    {"fraWindow", "QGroupBox", "Window", ""},
    {"fraWindowInner", "QFrame", nullptr, "fraWindow"},
    {"lblWindowLevel(0)", "QLabel", "Window Level :", "fraWindow"},
    {"cmbWindowLevel", "QComboBox", nullptr, "fraWindow"},
    {"Label3", "QLabel",
     "This setting controls the relative layering of this widget. You may use it to place it on top of other "
     "windows or underneath. ",
     "fraWindow"},
    {"chkIgnoreMouse", "PrefsCheckBox", "Ignore Mouse *", "fraWindow"},
    {"lblIgnoreMouseText", "QLabel",
     "Checking this box causes the program to ignore all mouse events except right click menu interactions.",
     "fraWindow"},
    {"lblOpacityLabel", "QLabel", "Opacity:", "fraWindow"},
    {"lblOpacityText", "QLabel", "Opacity", "fraWindow"},
    {"sliOpacity", "QSlider", nullptr, "fraWindow"},
    {"lblOpacity20", "QLabel", "20%", "fraWindow"},
    {"lblOpacityLabel100", "QLabel", "100%", "fraWindow"},
    {"lblOpacityLabelDesc", "QLabel", "Set the program transparency level. *", "fraWindow"},
    {"fraHiding", "QGroupBox", "", "fraWindow"},
    {"lblWindowLevel(2)", "QLabel", "Hiding :", "fraWindow"},
    {"chkWidgetHidden", "PrefsCheckBox", "Hiding Widget *", "fraWindow"},
    {"lblWindowLevel(1)", "QLabel",
     "Can also be hidden using the widget's right click menu. Note: if set from the menu it will re-appear "
     "automatically within the number of minutes selected below.",
     "fraWindow"},
    {"cmbHidingTime", "QComboBox", nullptr, "fraWindow"},

    {"fraDevelopment", "QGroupBox", "Development", ""},
    {"fraDevelopmentInner", "QFrame", nullptr, "fraDevelopment"},
    {"lblDebug(0)", "QLabel", "Debug :", "fraDevelopment"},
    {"cmbDebug", "QComboBox", nullptr, "fraDevelopment"},
    {"lblDebug(2)", "QLabel", "Turning on the debugging will provide extra information in the debug window.  *",
     "fraDevelopment"},
    {"lblDebug(1)", "QLabel", "DblClick Command :", "fraDevelopment"},
    {"txtDblClickCommand", "QLineEdit", nullptr, "fraDevelopment"},
    {"lblDebug(5)", "QLabel",
     "Default command to run when the stamp receives a double-click eg %SystemRoot%/system32/ncpa.cpl",
     "fraDevelopment"},
    {"lblDebug(4)", "QLabel", "Open File :", "fraDevelopment"},
    {"txtOpenFile", "QLineEdit", nullptr, "fraDevelopment"},
    {"btnOpenFile", "QPushButton", "...", "fraDevelopment"},
    {"lblConfigurationTab(6)", "QLabel", "Shift+double-clicking on the widget image will open this file. ",
     "fraDevelopment"},
    {"fraDefaultEditor", "QGroupBox", "", "fraDevelopment"},
    {"lblDebug(7)", "QLabel", "Default Editor :", "fraDevelopment"},
    {"txtDefaultEditor", "QLineEdit", nullptr, "fraDevelopment"},
    {"btnDefaultEditor", "QPushButton", "...", "fraDevelopment"},
    {"lblDebug(9)", "QLabel", nullptr, "fraDevelopment"},
    {"lblGitHub", "PrefsLink", nullptr, "fraDevelopment"},

    {"fraAbout", "QGroupBox", "About", ""},
    {"lblMajorVersion", "QLabel", nullptr, "fraAbout"},
    {"lblDotDot", "QLabel", ".        .", "fraAbout"},
    {"lblMinorVersion", "QLabel", nullptr, "fraAbout"},
    {"lblRevisionNum", "QLabel", nullptr, "fraAbout"},
    {"Label74", "QLabel", "Version", "fraAbout"},
    {"Label65", "QLabel", "Originator", "fraAbout"},
    {"Label61", "QLabel", nullptr, "fraAbout"},
    {"Label63", "QLabel", "Current Developer", "fraAbout"},
    {"Label60", "QLabel", nullptr, "fraAbout"},
    {"Label10", "QLabel", "Target", "fraAbout"},
    {"Label17", "QLabel", "Windows XP, Vista, 7, 8, 10  & 11 + ReactOS", "fraAbout"},
    {"Label20", "QLabel", "(32bit WoW64)", "fraAbout"},
    {"txtAboutText", "QPlainTextEdit", nullptr, "fraAbout"},
    {"fraScrollbarCover", "QFrame", nullptr, "fraAbout"},
    {"btnDonate", "QPushButton", "&Donate", "fraAbout"},
    {"btnUpdate", "QPushButton", "&Update", "fraAbout"},
    {"btnFacebook", "QPushButton", "&Facebook", "fraAbout"},
    {"btnAboutDebugInfo", "QPushButton", "Debug &Info.", "fraAbout"},
};
// clang-format on

QString captionOf(QObject* object)
{
    // Captions come from the property each kind shows: QLabel text, QAbstractButton text and
    // QGroupBox title. These three Qt classes do not derive from one another, so the order of the
    // casts does not change the result.
    if (auto* label = qobject_cast<QLabel*>(object)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(object)) return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(object)) return group->title();
    // Any other kind yields a null QString, which compares equal to an empty caption; a row with a
    // non-empty caption on such a widget fails.
    return QString();
}

// The panel a control stands on: its nearest ancestor that is one of the eight panels.
QString panelOf(QWidget* control, const planetPrefs& window)
{
    // The walk starts at the parent and stops at the window, so a panel never reports itself, and
    // a form-level control reaches the window without meeting a panel. Each ancestor is compared
    // with every tab's panel and the nearest match going up wins, so a control inside a nested
    // group box reports the panel around that group.
    for (QWidget* up = control->parentWidget(); up && up != &window; up = up->parentWidget())
        for (const PrefsTab& tab : window.tabs)
            if (up == tab.panel) return up->objectName();
    // A null QString equals QString::fromLatin1(""), so this matches the "" rows of form-level
    // controls and of the panels themselves.
    return QString();
}

} // namespace

// The table is walked in order against the window prefs() gives after an empty settings text. The
// title is checked first, so a wrong title is reported even when every control matches.
TEST_F(Prefs, EveryControlHasItsKindCaptionAndPanel)
{
    startWith("");
    planetPrefs& window = prefs();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zavozi Preferences"));
    for (const Control& expected : kControls) {
        // findChildren searches recursively by objectName, so a control is found at any depth.
        // Names with parentheses, such as "lblGeneral(11)", are matched as plain text.
        const QList<QWidget*> found =
            window.findChildren<QWidget*>(QString::fromLatin1(expected.name));
        // Zero hits means a missing control and two or more a duplicate name. ASSERT ends the test
        // here because the next line takes found.first(), which would be invalid on an empty list
        // or arbitrary among several.
        ASSERT_EQ(found.size(), 1) << expected.name;
        QWidget* control = found.first();
        // className gives the most derived class that declares Q_OBJECT. A subclass without
        // Q_OBJECT would report its base class and fail a row naming the subclass.
        EXPECT_STREQ(control->metaObject()->className(), expected.kind) << expected.name;
        if (expected.caption) {
            // Captions are read as UTF-8. Mnemonic ampersands such as "&Save" and "&Close" are
            // part of the button text and must match exactly.
            EXPECT_EQ(captionOf(control), QString::fromUtf8(expected.caption)) << expected.name;
        }
        // A control found under another panel than its row names shows the actual panel's name in
        // the failure message.
        EXPECT_EQ(panelOf(control, window), QString::fromLatin1(expected.panel)) << expected.name;
    }
}

// Fixed values set when the window is built: both timers have a 10000 ms interval, but only
// positionTimer is running once prefs() returns.
TEST_F(Prefs, TimersSlidersAndMenuAsDesigned)
{
    startWith("");
    planetPrefs& window = prefs();
    EXPECT_EQ(window.positionTimer->interval(), 10000);
    EXPECT_TRUE(window.positionTimer->isActive());
    EXPECT_EQ(window.themeTimer->interval(), 10000);
    EXPECT_FALSE(window.themeTimer->isActive());
    // The slider ranges match the scale labels in kControls. Gauge size runs from 5 to 220, as
    // lblGaugeSize(0) "5" to lblGaugeSize(5) "220 (%)". Opacity runs from 20 to 100, as
    // lblOpacity20 "20%" and lblOpacityLabel100 "100%".
    EXPECT_EQ(window.configPanel.sliGaugeSize->minimum(), 5);
    EXPECT_EQ(window.configPanel.sliGaugeSize->maximum(), 220);
    EXPECT_EQ(window.windowPanel.sliOpacity->minimum(), 20);
    EXPECT_EQ(window.windowPanel.sliOpacity->maximum(), 100);
    EXPECT_EQ(window.menu.prefsMnuPopmenu->title(), QStringLiteral("The main menu"));
    QStringList entries;
    // Each top-level action becomes "objectName|text", so the separators named blank and blank3
    // show up as "blank|" and "blank3|" with empty text.
    for (QAction* action : window.menu.prefsMnuPopmenu->actions()) {
        entries << action->objectName() + QLatin1Char('|') + action->text();
        // Only one level of submenu is followed, recorded by objectName alone and indented by two
        // spaces. The theme submenu therefore appears as three indented entries right after
        // mnuButton.
        if (action->menu())
            for (QAction* inner : action->menu()->actions())
                entries << QStringLiteral("  ") + inner->objectName();
    }
    // Comparing whole QStringLists checks count and order together: an added, dropped or reordered
    // action fails the test.
    EXPECT_EQ(entries,
              QStringList({"mnuAbout|About Zavozi Cairo widget", "blank|",
                           "mnuCoffee|Donate a coffee with KoFi", "mnuSupport|Contact Support",
                           "blank3|", "mnuButton|Theme Colours", "  mnuLight", "  mnuDark",
                           "  mnuAuto", "mnuClosePreferences|Close Preferences"}));
}

TEST_F(Prefs, ListsHoldTheirItemsInOrder)
{
    startWith("");
    // Pairs of a combo box's objectName and its exact item texts, compared character for
    // character.
    const std::pair<const char*, QStringList> lists[] = {
        {"cmbScrollWheelDirection", {"up", "down"}},
        {"cmbAspectHidden", {"none", "portrait", "landscape"}},
        {"cmbWidgetPosition", {"disabled", "enabled"}},
        {"cmbWidgetLandscape", {"disabled", "enabled"}},
        {"cmbWidgetPortrait", {"disabled", "enabled"}},
        {"cmbDebug", {"Debug OFF", "Debug ON"}},
        {"cmbWindowLevel",
         {"Keep below all other windows", "Normal", "Keep on top of other windows"}},
        {"cmbHidingTime",
         {"1 minute", "5 minutes", "10 minutes", "20 minutes", "30 minutes", "I hour"}},
    };
    for (const auto& [name, items] : lists) {
        QComboBox* list = control<QComboBox>(name);
        QStringList shown;
        // Reading itemText from 0 to count()-1 keeps the list's own order, so the right items in
        // another order still fail.
        for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
        EXPECT_EQ(shown, items) << name;
        // A non-editable combo box accepts only its listed items; an editable one fails here even
        // with matching items.
        EXPECT_FALSE(list->isEditable()) << name;
    }
}
