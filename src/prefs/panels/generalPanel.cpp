// The General panel: start at logon and the double-click switch.

#include "prefs/panels/generalPanel.h"
#include "prefs/controls/prefsControls.h"
#include "prefs/controls/prefsLayout.h"
#include "prefs/window/planetPrefs.h"

void GeneralPanel::build(QWidget* inner)
{
    QGridLayout* layout = grid(inner);
    chkGenStartup =
        named(new PrefsCheckBox(QStringLiteral("Run this widget at Windows Startup *"), inner),
              "chkGenStartup");
    row(layout, label(inner, "lblGeneral(11)", QStringLiteral("Auto Start :")), chkGenStartup);
    chkGaugeFunctions = named(new PrefsCheckBox(QStringLiteral("Double Click Enabled *"), inner),
                              "chkGaugeFunctions");
    row(layout, label(inner, "lblGeneral(6)", QStringLiteral("Stamp Functions :")),
        chkGaugeFunctions);
    describe(
        layout,
        note(inner, "lblGeneral(2)",
             QStringLiteral(
                 "When checked this box enables the double click functionality. That's it! *")));
    finish(layout);
}

// Both take effect at Save: the logon entry and the menu's check marks.
void planetPrefs::chkGenStartup_Click()
{
    enableSave();
}
void planetPrefs::chkGaugeFunctions_Click()
{
    enableSave();
}
