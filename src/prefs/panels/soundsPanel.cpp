// The Sounds panel: the sounds of the widget's commands on or off.

#include "prefs/panels/soundsPanel.h"
#include "prefs/controls/prefsControls.h"
#include "prefs/controls/prefsLayout.h"
#include "prefs/window/planetPrefs.h"

void SoundsPanel::build(QWidget* inner)
{
    QGridLayout* layout = grid(inner);
    chkEnableSounds =
        named(new PrefsCheckBox(QStringLiteral("Enable Sounds for the Animations "), inner),
              "chkEnableSounds");
    row(layout, label(inner, "lblDebug(3)", QStringLiteral("Audio :")), chkEnableSounds);
    describe(layout,
             note(inner, "lblSoundsTab(4)",
                  QStringLiteral("When checked, this box enables all the sounds used during any "
                                 "animation/interaction with the main program.")));
    finish(layout);
}

// The commands read the setting when they play, after Save.
void planetPrefs::chkEnableSounds_Click()
{
    enableSave();
}
