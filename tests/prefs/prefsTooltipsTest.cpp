/*
 * Checks the preferences window's tooltip texts against a table. It covers tooltips switched on,
 * tooltips switched off, saving after the tooltip check box changes, and a label's tip appearing
 * over its parent frame. The helper expectTips walks kTips and looks each control up by object
 * name. With tooltips off it expects an empty text; otherwise it expects the exact text where a
 * row gives one, and any non-empty text where it does not. The two kKeepers controls are checked
 * on their own because switching tooltips off leaves whatever tip they hold.
 */
#include "prefsFixture.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

namespace {

// Every control that carries a tooltip, with the texts most easily got wrong written out.
struct Tip {
    const char* control;
    // A null text makes the row check only that some tooltip is set, not its wording.
    const char* text; // null: only that it has one
};

// Names are object names, and indexed controls carry their index in the name, as in
// "lblFontsTab(0)".
const Tip kTips[] = {
    {"imgConfig", "Opens the configuration tab"},
    {"imgConfigClicked", nullptr},
    {"imgDevelopment", nullptr},
    {"imgDevelopmentClicked", nullptr},
    {"imgPosition", nullptr},
    {"imgPositionClicked", nullptr},
    {"btnSave", nullptr},
    {"btnHelp", nullptr},
    {"imgSounds", nullptr},
    {"imgSoundsClicked", nullptr},
    {"btnCancel", "Close the utility"},
    {"imgWindow", nullptr},
    {"imgWindowClicked", nullptr},
    {"imgFonts", nullptr},
    {"imgFontsClicked", nullptr},
    {"imgGeneral", "Opens the general tab"},
    {"imgGeneralClicked", nullptr},
    {"chkGenStartup", nullptr},
    {"chkGaugeFunctions",
     "When checked this box enables any functionality. Any adjustment takes place instantly. "},
    {"txtPortraitYoffset", nullptr},
    {"txtPortraitHoffset", nullptr},
    {"txtLandscapeVoffset",
     "Field to hold the horizontal offset for the widget position in landscape mode."},
    {"txtLandscapeHoffset", nullptr},
    {"cmbWidgetLandscape", nullptr},
    {"cmbWidgetPortrait",
     "The widget can be locked into portrait mode, it ensures that the widget always appears "
     "where you want it to. Using the fields below, you can assign a default x/y position for "
     "portrait mode. "},
    {"cmbWidgetPosition", nullptr},
    {"cmbAspectHidden",
     " Here you can choose whether the widget is hidden by default in either landscape or "
     "portrait mode or not at all. This allows you to have certain widgets that do not obscure "
     "the screen in one mode or another. If you accidentally set it so you can't find it on "
     "screen then change the setting here to none."},
    {"chkEnableSounds", nullptr},
    {"btnDefaultEditor", nullptr},
    {"txtDblClickCommand", nullptr},
    {"btnOpenFile", nullptr},
    {"txtOpenFile", nullptr},
    {"cmbDebug", nullptr},
    {"txtPrefsFontSize", "Choose a font size that fits the text boxes"},
    {"btnPrefsFont", nullptr},
    {"txtPrefsFont", nullptr},
    {"cmbWindowLevel", nullptr},
    {"cmbHidingTime", "."},
    {"chkEnableResizing", nullptr},
    {"chkPreventDragging", nullptr},
    {"chkIgnoreMouse", nullptr},
    {"sliOpacity",
     "Set the transparency of the program. Any change in opacity takes place instantly."},
    {"cmbScrollWheelDirection",
     "To change the direction of the mouse scroll wheel when resiziing the planet gauge."},
    {"chkEnableBalloonTooltips", nullptr},
    {"chkShowTaskbar", nullptr},
    {"chkEnableTooltips", nullptr},
    {"sliGaugeSize", nullptr},
    {"btnFacebook", "This will link you to the our Steampunk/Dieselpunk program users Group."},
    {"imgAbout", nullptr},
    {"btnAboutDebugInfo", nullptr},
    {"btnDonate", nullptr},
    {"btnUpdate", nullptr},
    {"lblFontsTab(0)", nullptr},
    {"lblFontsTab(1)", nullptr},
    {"lblFontsTab(2)", nullptr},
    {"lblFontsTab(6)", nullptr},
    {"lblFontsTab(7)", nullptr},
    {"txtPrefsFontCurrentSize", nullptr},
    {"lblCurrentFontsTab", nullptr},
};

// These two keep the tooltip they had when tooltips are off.
const Tip kKeepers[] = {
    {"lblWindow", "Opens the Window tab"},
    {"lblPosition(6)",
     "Tablets only. Don't fiddle with this unless you really know what you are doing. Here you "
     "can choose whether this planet widget is hidden by default in either landscape or portrait "
     "mode or not at all. This option allows you to have certain widgets that do not obscure the "
     "screen in either landscape or portrait. If you accidentally set it so you can't find your "
     "widget on screen then change the setting here to NONE."},
};

class Tooltips : public Prefs {
protected:
    void expectTips(bool present)
    {
        for (const Tip& tip : kTips) {
            auto* widget = control<QWidget>(tip.control);
            // A control that is not found is skipped, so its row checks nothing.
            if (!widget) continue;
            const QString text = widget->toolTip();
            if (!present) {
                // Off means the tip is emptied, so it must compare equal to a default QString.
                EXPECT_EQ(text, QString()) << tip.control;
            } else if (tip.text) {
                EXPECT_EQ(text, QString::fromUtf8(tip.text)) << tip.control;
            } else {
                EXPECT_FALSE(text.isEmpty()) << tip.control;
            }
        }
    }
};

TEST_F(Tooltips, EveryControlHasItsTextWhenTooltipsAreOn)
{
    startWith("enableTooltips=1\r\n");
    // Runs against the window as startWith left it; this test never opens the window itself.
    expectTips(true);
    for (const Tip& tip : kKeepers)
        EXPECT_EQ(control<QWidget>(tip.control)->toolTip(), QString::fromUtf8(tip.text));
    // Left as it was built.
    EXPECT_EQ(control<QWidget>("imgAboutClicked")->toolTip(), QString());
}

TEST_F(Tooltips, OffClearsEveryTextButTheTwoThatKeepTheirOwn)
{
    startWith("enableTooltips=0\r\n");
    expectTips(false);
    for (const Tip& tip : kKeepers) {
        // Each keeper is given its own text first; setPrefsTooltips is then rerun with tooltips
        // off, and the text must survive it unchanged.
        control<QWidget>(tip.control)->setToolTip(QStringLiteral("own"));
        prefs().setPrefsTooltips();
        EXPECT_EQ(control<QWidget>(tip.control)->toolTip(), QStringLiteral("own")) << tip.control;
    }
    // Any value but "1" is off.
    gblEnableTooltips = QStringLiteral("true");
    // The global now holds "true", and rerunning still clears every table tip, because only the
    // exact value "1" turns tooltips on.
    prefs().setPrefsTooltips();
    expectTips(false);
}

TEST_F(Tooltips, TheTextsFollowTheTooltipCheckBoxOnlyOnSave)
{
    startWith("enableTooltips=1\r\n");
    planetPrefs& window = opened();
    // Unchecking the box alone changes nothing, as the next line checks; the texts are applied
    // only when Save is clicked.
    window.configPanel.chkEnableTooltips->setCheckState(Qt::Unchecked);
    expectTips(true);
    window.btnSave->click();
    expectTips(false);
    window.configPanel.chkEnableTooltips->setCheckState(Qt::Checked);
    window.btnSave->click();
    expectTips(true);
}

TEST_F(Tooltips, ALabelsTooltipShowsOverItsFrameThoughTheLabelLetsTheMouseThrough)
{
    startWith("enableTooltips=1\r\n");
    planetPrefs& window = opened();
    // Selects the position tab the way a mouse release on its picture would, so the label's frame
    // is the page on screen.
    window.picButtonMouseUpEvent(*window.tabFor(QStringLiteral("position")));
    auto* label = control<QLabel>("lblPosition(6)");
    QWidget* frame = label->parentWidget();
    // The label's geometry is in its parent's coordinates, so its centre is already a point inside
    // the frame.
    const QPoint over = label->geometry().center();
    QHelpEvent ask(QEvent::ToolTip, over, frame->mapToGlobal(over));
    // The help event goes to the frame, not the label: the label passes mouse input through, so
    // the frame must find the tip under the point.
    QApplication::sendEvent(frame, &ask);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), label->toolTip());
    // Hides the tip so it does not stay visible into later tests.
    QToolTip::hideText();
}

} // namespace
