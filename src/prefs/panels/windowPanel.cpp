// The Window panel: the widget's stacking level, mouse, opacity and hiding.

#include "prefs/panels/windowPanel.h"
#include "prefs/controls/prefsControls.h"
#include "prefs/controls/prefsLayout.h"
#include "prefs/window/planetPrefs.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "prefs/binding/storedPreferences.h"
#include "prefs/window/prefsAccessibility.h"

#include <QGroupBox>
#include <QSlider>

// Builds the Window panel's controls into the inner frame's two-column grid and handles their
// changes for the preferences window. Rows go in order: stacking level, mouse ignore, then the
// opacity slider with its 20% and 100% marks. Last comes a flat hiding frame with its own grid,
// holding the hidden box and the delay list and spanning both columns. Every handler calls
// enableSave so Save lights up. The mouse and opacity handlers also apply the change at once, and
// the hiding handler enables Save only when applyWidgetHidden returns true.
void WindowPanel::build(QWidget* inner)
{
    QGridLayout* layout = grid(inner);
    cmbWindowLevel = list(inner, "cmbWindowLevel");
    row(layout, label(inner, "lblWindowLevel(0)", QStringLiteral("Window Level :")),
        cmbWindowLevel);
    describe(layout, note(inner, "Label3",
                          QStringLiteral(
                              "This setting controls the relative layering of this widget. You may "
                              "use it to place it on top of other windows or underneath. ")));
    chkIgnoreMouse =
        named(new PrefsCheckBox(QStringLiteral("Ignore Mouse *"), inner), "chkIgnoreMouse");
    row(layout, nullptr, chkIgnoreMouse);
    describe(layout,
             note(inner, "lblIgnoreMouseText",
                  QStringLiteral("Checking this box causes the program to ignore all mouse events "
                                 "except right click menu interactions.")));
    // The slider's range comes from kOpacityRange.
    sliOpacity = slider(inner, "sliOpacity", kOpacityRange.minimum, kOpacityRange.maximum);
    setValueUnit(sliOpacity, QStringLiteral("%"));
    auto* opacityText = label(inner, "lblOpacityText", QStringLiteral("Opacity"));
    // The Opacity text label is made and hidden, and never put in the grid.
    opacityText->hide();
    row(layout, label(inner, "lblOpacityLabel", QStringLiteral("Opacity:")),
        scaled(inner, sliOpacity,
               {label(inner, "lblOpacity20", QStringLiteral("20%")),
                label(inner, "lblOpacityLabel100", QStringLiteral("100%"))}));
    describe(layout, note(inner, "lblOpacityLabelDesc",
                          QStringLiteral("Set the program transparency level. *")));

    fraHiding = named(new QGroupBox(inner), "fraHiding");
    fraHiding->setFlat(true);
    QGridLayout* hiding = grid(fraHiding);
    // Zero margins line the group's rows up with the outer rows instead of indenting them twice.
    hiding->setContentsMargins(0, 0, 0, 0);
    chkWidgetHidden =
        named(new PrefsCheckBox(QStringLiteral("Hiding Widget *"), fraHiding), "chkWidgetHidden");
    row(hiding, label(fraHiding, "lblWindowLevel(2)", QStringLiteral("Hiding :")), chkWidgetHidden);
    describe(
        hiding,
        note(fraHiding, "lblWindowLevel(1)",
             QStringLiteral("Can also be hidden using the widget's right click menu. Note: if set "
                            "from the menu it will re-appear automatically within the number of "
                            "minutes selected below.")));
    cmbHidingTime = list(fraHiding, "cmbHidingTime");
    row(hiding, nullptr, cmbHidingTime);
    // The hiding group fills both columns of the next free row.
    layout->addWidget(fraHiding, layout->rowCount(), 0, 1, 2);
    finish(layout);
}

// Both take effect at Save: the stacking, and the delay of the reveal timer.
void planetPrefs::cmbWindowLevel_Click()
{
    enableSave();
}
void planetPrefs::cmbHidingTime_Click()
{
    enableSave();
}

void planetPrefs::chkIgnoreMouse_Click()
{
    // The new mouse setting applies at once; Save is then enabled to keep it.
    applyIgnoreMouse(windowPanel.chkIgnoreMouse->checkState());
    enableSave();
}

void planetPrefs::sliOpacity_Change()
{
    enableSave();
    // Save is enabled before the new opacity is applied to the widget.
    applyOpacity(windowPanel.sliOpacity->value());
}

// A press on the slider; the value it moves to comes through sliOpacity_Change.
void planetPrefs::sliOpacity_Click()
{
    enableSave();
}

void planetPrefs::chkWidgetHidden_Click()
{
    // When applyWidgetHidden returns false, the Save button is left as it was.
    if (applyWidgetHidden(windowPanel.chkWidgetHidden->checkState())) enableSave();
}
