// The Configuration panel: the widget's size and wheel direction, the tooltips and the taskbar.

#include "prefs/panels/configPanel.h"
#include "prefs/controls/prefsControls.h"
#include "prefs/controls/prefsLayout.h"
#include "prefs/window/planetPrefs.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "prefs/binding/storedPreferences.h"
#include "prefs/window/prefsAccessibility.h"

#include <QGroupBox>
#include <QSlider>

// Builds the rows top to bottom in one grid on the inner frame: the gauge size slider with its
// scale, the wheel direction list, the three check boxes, and then the shutdown frame, before
// finish closes the layout.
void ConfigPanel::build(QWidget* inner)
{
    QGridLayout* layout = grid(inner);
    // The slider's ends come from kGaugeSizeRange, and "%" is shown as the unit of its value.
    sliGaugeSize = slider(inner, "sliGaugeSize", kGaugeSizeRange.minimum, kGaugeSizeRange.maximum);
    setValueUnit(sliGaugeSize, QStringLiteral("%"));
    // There are six mark texts, which the loop's count of 6 must match. Only the last mark carries
    // the unit.
    const char* gaugeMarks[] = {"5", "50", "90", "130", "180", "220 (%)"};
    QList<QLabel*> marks;
    // Each mark gets an indexed name; for example, i = 2 gives "lblGaugeSize(2)" with the text
    // "90". The marks are handed to scaled in this order.
    for (int i = 0; i < 6; ++i)
        marks << label(inner, QStringLiteral("lblGaugeSize(%1)").arg(i).toLatin1().constData(),
                       QString::fromLatin1(gaugeMarks[i]));
    row(layout, label(inner, "lblConfiguration(1)", QStringLiteral("Gauge Size :")),
        scaled(inner, sliGaugeSize, marks));
    describe(layout,
             note(inner, "lblConfiguration(2)",
                  QStringLiteral("Adjust to a percentage of the original size. You can also use "
                                 "Ctrl+Mousewheel. Immediate. *")));
    cmbScrollWheelDirection = list(inner, "cmbScrollWheelDirection");
    row(layout, label(inner, "lblConfiguration(3)", QStringLiteral("Mouse Wheel Resize :")),
        cmbScrollWheelDirection);
    describe(layout,
             note(inner, "lblConfiguration(6)",
                  QStringLiteral("The scroll-wheel resizing direction can be determined here. The "
                                 "direction chosen causes the image to grow. *")));
    chkEnableTooltips =
        named(new PrefsCheckBox(QStringLiteral("Enable Tooltips on all Controls"), inner),
              "chkEnableTooltips");
    // The caption column is left empty because the check box carries its own text.
    row(layout, nullptr, chkEnableTooltips);
    chkEnableBalloonTooltips =
        named(new PrefsCheckBox(QStringLiteral("Enable Balloon Tooltips on all Controls *"), inner),
              "chkEnableBalloonTooltips");
    row(layout, nullptr, chkEnableBalloonTooltips);
    chkShowTaskbar =
        named(new PrefsCheckBox(QStringLiteral("Show Widget in Taskbar"), inner), "chkShowTaskbar");
    row(layout, nullptr, chkShowTaskbar);
    // The frame is parented to the inner frame but never added to the grid, so it takes no row.
    fraAllowShutdowns = named(new QGroupBox(inner), "fraAllowShutdowns");
    fraAllowShutdowns->setFlat(true);
    label(fraAllowShutdowns, "lblConfigurationTab(8)", QString());
    // An empty decoration: it holds nothing to show.
    fraAllowShutdowns->hide();
    finish(layout);
}

// This handler, like the wheel, balloon and taskbar handlers below, enables Save and then applies
// the new value at once, without waiting for Save.
void planetPrefs::sliGaugeSize_Change()
{
    enableSave();
    applyGaugeSize(configPanel.sliGaugeSize->value());
}

void planetPrefs::cmbScrollWheelDirection_Click()
{
    enableSave();
    applyScrollWheelDirection(configPanel.cmbScrollWheelDirection->currentIndex());
}

// The window's and the widget's tooltips follow at Save.
void planetPrefs::chkEnableTooltips_Click()
{
    enableSave();
}

void planetPrefs::chkEnableBalloonTooltips_Click()
{
    enableSave();
    // The tri-state check state is passed as it is, not reduced to a bool.
    applyBalloonTooltips(configPanel.chkEnableBalloonTooltips->checkState());
}

void planetPrefs::chkShowTaskbar_Click()
{
    enableSave();
    applyShowTaskbar(configPanel.chkShowTaskbar->checkState());
}
