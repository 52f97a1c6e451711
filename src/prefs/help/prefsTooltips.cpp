/*
 * Gives each named control in the prefs window its tooltip and its screen-reader description from
 * one fixed table, following the global tooltip switch. setPrefsTooltips maps object names to
 * widgets once, then walks kTooltips in order. For each control it finds, it sets an accessible
 * description and then either sets or clears the tooltip. The description comes from
 * spokenDescription applied to the tooltip text, unless kSpokenDescriptions holds an entry for
 * that control. Each call rewrites every listed control that exists, so the routine can be run
 * again after the switch changes.
 */
#include "prefs/window/planetPrefs.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "prefs/window/prefsAccessibility.h"

#include <QHash>

namespace {

// One tooltip entry. The control name is matched exactly against object names, so names such as
// "lblPosition(6)" must be the literal objectName of a widget, parentheses included.
struct TooltipRow {
    const char* control;
    // Read as UTF-8. The same text both becomes the tooltip and is passed to spokenDescription.
    const char* text;
};

// What a screen reader reads for a control whose tooltip says nothing in words (a screen reader
// falls back to the tooltip where the description is empty, and would read the lone full stop).
struct SpokenRow {
    // Compared with qstrcmp against a TooltipRow's control, so it must spell the name exactly as
    // kTooltips does.
    const char* control;
    // Replaces the description derived from the tooltip, whatever that derivation would give.
    const char* text;
};
// Searched from start to end for every tooltip row without stopping at a match, so a control named
// here twice gets its last text. An entry here takes effect only for a control that also appears
// in kTooltips, because only those rows are visited.
const SpokenRow kSpokenDescriptions[] = {
    {"cmbHidingTime", "How long the widget stays hidden before it shows itself again."},
};

// Every control's tooltip, in the order they are given; a control named twice keeps the last.
// clang-format off
const TooltipRow kTooltips[] = {
    {"imgConfig", "Opens the configuration tab"},
    {"imgConfigClicked", "Opens the configuration tab"},
    {"imgDevelopment", "Opens the Development tab"},
    {"imgDevelopmentClicked", "Opens the Development tab"},
    {"imgPosition", "Opens the Position tab"},
    {"imgPositionClicked", "Opens the Position tab"},
    {"btnSave", "Save the changes you have made to the preferences"},
    {"btnHelp", "Open the help utility"},
    {"imgSounds", "Opens the Sounds tab"},
    {"imgSoundsClicked", "Opens the Sounds tab"},
    {"btnCancel", "Close the utility"},
    {"imgWindow", "Opens the Window tab"},
    {"imgWindowClicked", "Opens the Window tab"},
    {"lblWindow", "Opens the Window tab"},
    {"imgFonts", "Opens the Fonts tab"},
    {"imgFontsClicked", "Opens the Fonts tab"},
    {"imgGeneral", "Opens the general tab"},
    {"imgGeneralClicked", "Opens the general tab"},
    {"lblPosition(6)", "Tablets only. Don't fiddle with this unless you really know what "
                       "you are doing. Here you can choose whether this planet widget is "
                       "hidden by default in either landscape or portrait mode or not at "
                       "all. This option allows you to have certain widgets that do not "
                       "obscure the screen in either landscape or portrait. If you "
                       "accidentally set it so you can't find your widget on screen then "
                       "change the setting here to NONE."},
    {"chkGenStartup", "Check this box to enable the automatic start of the program when "
                      "Windows is started."},
    {"chkGaugeFunctions", "When checked this box enables any functionality. Any adjustment "
                          "takes place instantly. "},
    {"txtPortraitYoffset", "Field to hold the vertical offset for the widget position in "
                           "portrait mode."},
    {"txtPortraitHoffset", "Field to hold the horizontal offset for the widget position in "
                           "portrait mode."},
    {"txtLandscapeVoffset", "Field to hold the horizontal offset for the widget position in "
                            "landscape mode."},
    {"txtLandscapeHoffset", "Field to hold the horizontal offset for the widget position in "
                            "landscape mode."},
    {"cmbWidgetLandscape", "The widget can be locked into landscape mode, it ensures that the "
                           "widget always appears where you want it to. Using the fields "
                           "below, you can assign a default x/y position for Landscape mode. "},
    {"cmbWidgetPortrait", "The widget can be locked into portrait mode, it ensures that the "
                          "widget always appears where you want it to. Using the fields "
                          "below, you can assign a default x/y position for portrait mode. "},
    {"cmbWidgetPosition", "Tablets only. The widget can be positioned proportionally when "
                          "switching between portrait/landscape. If you want to enable this, "
                          "disable the options below."},
    {"cmbAspectHidden", " Here you can choose whether the widget is hidden by default in "
                        "either landscape or portrait mode or not at all. This allows you "
                        "to have certain widgets that do not obscure the screen in one "
                        "mode or another. If you accidentally set it so you can't find it "
                        "on screen then change the setting here to none."},
    {"chkEnableSounds", "Check this box to enable or disable all of the sounds used during "
                        "any animation on the main screen."},
    {"btnDefaultEditor", "Click to select the project file of this program's source, "
                         "CMakeLists.txt, that you want to open for editing - You need to "
                         "have access to the source!"},
    {"txtDblClickCommand", "Enter a Windows command for the gauge to operate when "
                           "double-clicked."},
    {"btnOpenFile", "Click to select a particular file for the gauge to run or open "
                    "when double-clicked."},
    {"txtOpenFile", "Enter a particular file for the gauge to run or open when "
                    "double-clicked."},
    {"cmbDebug", "Choose to set debug mode."},
    {"txtPrefsFontSize", "Disabled for manual input. Choose a font size using the font "
                         "selector to be used within this preferences window only"},
    {"txtPrefsFontSize", "Choose a font size that fits the text boxes"},
    {"btnPrefsFont", "The Font Selector."},
    {"txtPrefsFont", "Disabled for manual input. Choose a font via the font selector to "
                     "be used only for this preferences window"},
    {"cmbWindowLevel", "You can determine the window position here. Set to bottom to keep "
                       "the widget below other windows."},
    {"cmbHidingTime", "."},
    {"chkEnableResizing", "Provides an alternative method of supporting high DPI screens."},
    {"chkPreventDragging", "Checking this box turns off the ability to drag the program with "
                           "the mouse. The locking in position effect takes place instantly."},
    {"chkIgnoreMouse", "Checking this box causes the program to ignore all mouse events."},
    {"sliOpacity", "Set the transparency of the program. Any change in opacity takes "
                   "place instantly."},
    {"cmbScrollWheelDirection", "To change the direction of the mouse scroll wheel when resiziing "
                                "the planet gauge."},
    {"chkEnableBalloonTooltips", "Check the box to enable larger balloon tooltips for all controls "
                                 "on the main program"},
    {"chkShowTaskbar", "Check the box to show the widget in the taskbar"},
    {"chkEnableTooltips", "Check the box to enable tooltips for all controls on the main "
                          "program"},
    {"sliGaugeSize", "Adjust to a percentage of the original size. Any adjustment in "
                     "size takes place instantly (you can also use Ctrl+Mousewheel "
                     "hovering over the planet itself)."},
    {"btnFacebook", "This will link you to the our Steampunk/Dieselpunk program users "
                    "Group."},
    {"imgAbout", "Opens the About tab"},
    {"btnAboutDebugInfo", "This gives access to the debugging tool"},
    {"btnDonate", "Buy me a Kofi! This button opens a browser window and connects to "
                  "Kofi donation page"},
    {"btnUpdate", "Here you can visit the update location where you can download new "
                  "versions of the programs."},
    {"lblFontsTab(0)", "My preferred font for this utility is Centurion Light SF at 8pt "
                       "size, found once installed in the Fonts folder of your system."},
    {"lblFontsTab(1)", "My preferred font for this utility is Centurion Light SF at 8pt "
                       "size, found once installed in the Fonts folder of your system."},
    {"lblFontsTab(2)", "My preferred font for this utility is Centurion Light SF at 8pt "
                       "size, found once installed in the Fonts folder of your system."},
    {"lblFontsTab(6)", "My preferred font for this utility is Centurion Light SF at 8pt "
                       "size, found once installed in the Fonts folder of your system."},
    {"lblFontsTab(7)", "Choose a font size that fits the text boxes"},
    {"txtPrefsFontCurrentSize", "Disabled for manual input. Shows the current font size when form "
                                "resizing is enabled."},
    {"lblCurrentFontsTab", "Disabled for manual input. Shows the current font size when form "
                           "resizing is enabled."},
};
// clang-format on

// These keep the tooltip they were built with when tooltips are switched off.
bool keepsItsOwnTooltip(const char* control)
{
    // An exact comparison with the names as written in kTooltips. Renaming either entry there
    // without renaming it here means the label loses its tooltip when tooltips are off.
    return qstrcmp(control, "lblWindow") == 0 || qstrcmp(control, "lblPosition(6)") == 0;
}

} // namespace

// Reads gblEnableTooltips afresh on each call, so calling it again after the Configuration switch
// changes brings every listed control into line with the new setting.
void planetPrefs::setPrefsTooltips()
{
    // The whole body runs through attempt, labelled with this routine's name, so a failure
    // anywhere is reported under "setPrefsTooltips".
    attempt(kPrefsUnit.site("setPrefsTooltips"), [this] {
        // Only the exact string "1" counts as on. Any other value, the empty string included,
        // clears the tooltips.
        const bool enabled = gblEnableTooltips == QLatin1String("1");
        // One walk of the window finds every control by its name, instead of one walk for each.
        QHash<QString, QWidget*> byName;
        // Unnamed widgets are skipped, and the contains check keeps the first widget found under a
        // name. If two descendants share a name, only the first in findChildren's order gets a
        // tooltip; a later one never replaces it in the map.
        for (QWidget* child : findChildren<QWidget*>())
            if (!child->objectName().isEmpty() && !byName.contains(child->objectName()))
                byName.insert(child->objectName(), child);
        // Rows are applied in table order, so a repeated control ends with its last row's text.
        // For example, txtPrefsFontSize is first given the "Disabled for manual input" text, which
        // is then overwritten by "Choose a font size that fits the text boxes", both as tooltip
        // and as description.
        for (const TooltipRow& row : kTooltips) {
            // value() yields nullptr for a name no widget carries, which the next line turns into
            // a silent skip. A row naming a control the window was not built with therefore costs
            // nothing.
            QWidget* control = byName.value(QString::fromLatin1(row.control));
            if (!control) continue;
            // A screen reader reads what the tooltip says whether tooltips are shown or not.
            QString spoken = spokenDescription(QString::fromUtf8(row.text));
            // For example, cmbHidingTime's tooltip is ".", so the description derived from it is
            // thrown away and "How long the widget stays hidden before it shows itself again." is
            // used instead.
            for (const SpokenRow& own : kSpokenDescriptions)
                if (qstrcmp(own.control, row.control) == 0) spoken = QString::fromUtf8(own.text);
            control->setAccessibleDescription(spoken);
            // With the switch off, a control such as chkGenStartup gets an empty tooltip.
            // lblWindow and lblPosition(6) are left untouched, keeping whatever tooltip they held
            // before this call.
            if (enabled) control->setToolTip(QString::fromUtf8(row.text));
            else if (!keepsItsOwnTooltip(row.control)) control->setToolTip(QString());
        }
    });
}
