/*
 * Checks that loading the stored settings puts each value into its control in the preferences
 * window, that a value a control refuses is reported once while the rest still load, and that some
 * settings grey other controls which still show what is stored. The shown helper turns a check
 * box, list, slider or line edit back into the text the settings hold, so one table of cases
 * covers those kinds of control with a single comparison.
 */
#include "prefsFixture.h"

#include "display/cwPlanet.h"
#include "graphics/shapedForm.h"
#include "settings/settingsKeys.h"

namespace {

// What a control shows, in the form the settings hold it.
QString shown(QWidget* control)
{
    // Check boxes give their state as text through checkValue, so a greyed box reads 2, as a case
    // below expects.
    if (auto* box = qobject_cast<QCheckBox*>(control)) return checkValue(box);
    if (auto* list = qobject_cast<QComboBox*>(control)) return list->currentText();
    if (auto* slider = qobject_cast<QSlider*>(control)) return QString::number(slider->value());
    if (auto* text = qobject_cast<QLineEdit*>(control)) return text->text();
    // Any other kind of control gives a text no case expects, so a wrong name or type fails the
    // comparison.
    return QStringLiteral("?");
}

// One load case: settings lines, the object name of the control looked at, and the text it must
// show.
struct LoadCase {
    const char* name;
    const char* lines;
    const char* control;
    const char* shows;
};

// Which item each index names is the list tests' business; these show that loading reaches
// every kind of control and the lists the edge cases name.
const LoadCase kLoadCases[] = {
    {"window level 2 keeps on top", "windowLevel=2\r\n", "cmbWindowLevel",
     "Keep on top of other windows"},
    {"window level 0 keeps below", "windowLevel=0\r\n", "cmbWindowLevel",
     "Keep below all other windows"},
    {"hiding time 5 is an hour", "hidingTime=5\r\n", "cmbHidingTime", "I hour"},
    {"scroll wheel 1 is down", "scrollWheelDirection=1\r\n", "cmbScrollWheelDirection", "down"},
    {"aspect hidden landscape", "aspectHidden=2\r\n", "cmbAspectHidden", "landscape"},
    {"debug on", "debug=1\r\n", "cmbDebug", "Debug ON"},
    {"check box ticked", "enableSounds=1\r\n", "chkEnableSounds", "1"},
    {"check box clear", "enableSounds=0\r\n", "chkEnableSounds", "0"},
    {"check box greyed by 2", "showTaskbar=2\r\n", "chkShowTaskbar", "2"},
    {"gauge size on the slider", "gaugeSize=130\r\n", "sliGaugeSize", "130"},
    {"digits before letters count", "gaugeSize=130abc\r\n", "sliGaugeSize", "130"},
    {"opacity on its slider", "opacity=55\r\n", "sliOpacity", "55"},
    {"command text unchanged", "dblClickCommand=%SystemRoot%\\x.exe /a\r\n", "txtDblClickCommand",
     "%SystemRoot%\\x.exe /a"},
    {"open file text", "openFile=C:\\notes.txt\r\n", "txtOpenFile", "C:\\notes.txt"},
    {"offset text unchanged", "landscapeHoffset=12abc\r\n", "txtLandscapeHoffset", "12abc"},
    {"portrait offset", "portraitYoffset=77\r\n", "txtPortraitYoffset", "77"},
    {"font name", "prefsFont=DejaVu Sans\r\n", "txtPrefsFont", "DejaVu Sans"},
    {"font size", "prefsFontSize=11\r\n", "txtPrefsFontSize", "11"},
    {"startup clear", "startup=0\r\n", "chkGenStartup", "0"},
    {"functions ticked", "gaugeFunctions=1\r\n", "chkGaugeFunctions", "1"},
    {"ignore mouse", "ignoreMouse=1\r\n", "chkIgnoreMouse", "1"},
    {"lock ticked", "preventDragging=1\r\n", "chkPreventDragging", "1"},
};

// Runs the Prefs fixture once for each LoadCase.
class Loading : public Prefs, public ::testing::WithParamInterface<LoadCase> {};

} // namespace

TEST_P(Loading, ShowsTheStoredValue)
{
    startWith(GetParam().lines);
    // Start-up's load keeps no window: the one looked at is loaded afresh from the stored
    // settings, as start-up loads it (start-up's load may have changed a global since).
    readSettingsFile(gblSettingsSection, gblSettingsFile);
    // The control is looked up by object name and compared as text, so 130abc on the gauge slider
    // reads as 130 while the offset box keeps 12abc as it is.
    EXPECT_EQ(shown(control<QWidget>(GetParam().control)), QString::fromLatin1(GetParam().shows));
    // Loading leaves Save enabled in every case.
    EXPECT_TRUE(prefs().btnSave->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Prefs, Loading, ::testing::ValuesIn(kLoadCases), caseName<LoadCase>);

TEST_F(Prefs, ARefusedValueIsReportedAndTheRestStillLoads)
{
    // windowLevel=7 is refused first; the three keys after it still load.
    startWith("windowLevel=7\r\nopacity=55\r\nhidingTime=5\r\npreventDragging=1\r\n");
    ASSERT_EQ(fake().messageBoxes.size(), 1);
    // The report names the key, the stored text in quotes and the error, and is compared whole.
    EXPECT_EQ(fake().messageBoxes.first().text,
              QStringLiteral("This stored setting cannot be shown in the preferences window and "
                             "is kept as it is:\n\n"
                             "windowLevel = \"7\": Error 380 (Invalid property value)"));
    EXPECT_EQ(prefs().windowPanel.sliOpacity->value(), 55);
    EXPECT_EQ(prefs().windowPanel.cmbHidingTime->currentText(), QStringLiteral("I hour"));
    EXPECT_EQ(prefs().positionPanel.chkPreventDragging->checkState(), Qt::Checked);
}

TEST_F(Prefs, DebugOffGreysTheEditorGroupButShowsTheStoredPath)
{
    // Debug off greys the default editor's box, button and two labels, yet the box still shows the
    // stored path.
    startWith("debug=0\r\ndefaultEditor=C:\\src\\z.pro\r\n");
    EXPECT_EQ(prefs().developmentPanel.txtDefaultEditor->text(), QStringLiteral("C:\\src\\z.pro"));
    for (const char* name : {"txtDefaultEditor", "btnDefaultEditor", "lblDebug(7)", "lblDebug(9)"})
        EXPECT_FALSE(control<QWidget>(name)->isEnabled()) << name;
}

TEST_F(Prefs, PositionByPercentGreysTheLocksWhichStillShowTheStoredValues)
{
    // widgetPosition=1 greys both orientation lists and all four offset boxes, while both lists
    // still show enabled.
    startWith("widgetPosition=1\r\nwidgetLandscape=1\r\nwidgetPortrait=1\r\n");
    for (const char* name : {"cmbWidgetLandscape", "cmbWidgetPortrait", "txtLandscapeHoffset",
                             "txtLandscapeVoffset", "txtPortraitHoffset", "txtPortraitYoffset"})
        EXPECT_FALSE(control<QWidget>(name)->isEnabled()) << name;
    EXPECT_EQ(prefs().positionPanel.cmbWidgetLandscape->currentText(), QStringLiteral("enabled"));
    EXPECT_EQ(prefs().positionPanel.cmbWidgetPortrait->currentText(), QStringLiteral("enabled"));
}

TEST_F(Prefs, ALockedWidgetShowsItsPlaceInTheCurrentOrientationsBoxes)
{
    // Locked, with the widget at 300,200 pixels in landscape.
    startWith(
        "preventDragging=1\r\nmaximiseFormX=300\r\nmaximiseFormY=200\r\n"
        "landscapeHoffset=5\r\nlandscapeYoffset=6\r\nportraitHoffset=7\r\nportraitYoffset=8\r\n");
    ASSERT_EQ(gblOrientation, QStringLiteral("landscape"));
    // The landscape boxes show the sampled place with a leading space, and their tool tips give it
    // in pixels, instead of the stored 5 and 6; the portrait boxes keep 7 and 8.
    EXPECT_EQ(prefs().positionPanel.txtLandscapeHoffset->text(), QStringLiteral(" 300"));
    EXPECT_EQ(prefs().positionPanel.txtLandscapeVoffset->text(), QStringLiteral(" 200"));
    EXPECT_EQ(prefs().positionPanel.txtLandscapeHoffset->toolTip(),
              QStringLiteral("Last Sampled Form X Horizontal Position : 300px"));
    EXPECT_EQ(prefs().positionPanel.txtLandscapeVoffset->toolTip(),
              QStringLiteral("Last Sampled Form Y Vertical Position : 200px"));
    EXPECT_EQ(prefs().positionPanel.txtPortraitHoffset->text(), QStringLiteral("7"));
    EXPECT_EQ(prefs().positionPanel.txtPortraitYoffset->text(), QStringLiteral("8"));
    // preventDragging=1 reaches the widget itself as Locked.
    EXPECT_TRUE(gblImageWidget->Locked());
}

TEST_F(Prefs, AWidgetHiddenFromTheMenuStaysHiddenWhenTheWindowLoads)
{
    startWith("");
    // The widget is hidden both on the widget and in the global, and the window is unloaded so the
    // next opening loads it afresh.
    gblImageWidget->setHidden(true);
    gblWidgetHidden = QStringLiteral("1");
    unloadPreferences();
    // Opening must not show the widget again, and the hidden box is ticked.
    opened();
    EXPECT_TRUE(gblImageWidget->Hidden());
    EXPECT_EQ(prefs().windowPanel.chkWidgetHidden->checkState(), Qt::Checked);
}
