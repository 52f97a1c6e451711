// The Position panel: hiding in one orientation, placing by percent or locked in each
// orientation, the four position boxes and the lock.

#include "prefs/panels/positionPanel.h"
#include "prefs/controls/prefsControls.h"
#include "prefs/controls/prefsLayout.h"
#include "prefs/window/planetPrefs.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "core/numberText.h"
#include "display/mainWindow.h"
#include "graphics/shapedForm.h"
#include "prefs/binding/storedPreferences.h"

#include <QHBoxLayout>

// Builds the rows top to bottom: the hidden-mode list and the by-percent list, then for landscape
// and then portrait a lock list followed by its X and Y boxes, and last the lock check box.
void PositionPanel::build(QWidget* inner)
{
    QGridLayout* layout = grid(inner);
    cmbAspectHidden = list(inner, "cmbAspectHidden");
    row(layout, label(inner, "lblPosition(3)", QStringLiteral("Aspect Ratio Hidden Mode :")),
        cmbAspectHidden);
    describe(
        layout,
        note(inner, "lblPosition(6)",
             QStringLiteral(
                 "Tablets only. Don't fiddle with this unless you really know what you are doing. "
                 "Here you can choose whether this widget is hidden by default in either landscape "
                 "or portrait mode or not at all. This option allows you to have certain widgets "
                 "that do not obscure the screen in either landscape or portrait. If you "
                 "accidentally set it so you can't find your widget on screen then change the "
                 "setting here to NONE.")));
    cmbWidgetPosition = list(inner, "cmbWidgetPosition");
    row(layout, label(inner, "lblPosition(8)", QStringLiteral("Widget Position by Percent:")),
        cmbWidgetPosition);
    describe(layout, note(inner, "lblPosition(10)",
                          QStringLiteral(
                              "Tablets only. The widget can be positioned proportionally when "
                              "switching between portrait/landscape. If you want to enable this, "
                              "disable the options below.")));

    // A position box with its unit beside it.
    auto withUnit = [inner](QLineEdit* box, QLabel* unit) {
        // The holder takes the box, and the unit when there is one, out of the grid so that they
        // share one cell. The trailing stretch keeps the narrowed box pinned to the left instead
        // of spread across the cell.
        auto* holder = new QWidget(inner);
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        box->setParent(holder);
        box->setMaximumWidth(120);
        line->addWidget(box);
        // Only the X rows pass a "(px)" label; the Y rows pass nullptr and show the box alone.
        if (unit) {
            unit->setParent(holder);
            line->addWidget(unit);
        }
        line->addStretch(1);
        return holder;
    };
    cmbWidgetLandscape = list(inner, "cmbWidgetLandscape");
    row(layout, label(inner, "lblPosition(13)", QStringLiteral("Widget Locked in Landscape:")),
        cmbWidgetLandscape);
    txtLandscapeHoffset = textBox(inner, "txtLandscapeHoffset");
    row(layout, label(inner, "lblPosition(14)", QStringLiteral("Landscape Left X pos :")),
        withUnit(txtLandscapeHoffset, label(inner, "Label1", QStringLiteral("(px)"))));
    txtLandscapeVoffset = textBox(inner, "txtLandscapeVoffset");
    row(layout, label(inner, "lblPosition(15)", QStringLiteral("Landscape Top Y pos :")),
        withUnit(txtLandscapeVoffset, nullptr));
    cmbWidgetPortrait = list(inner, "cmbWidgetPortrait");
    row(layout, label(inner, "lblPosition(11)", QStringLiteral("Widget Locked in Portrait:")),
        cmbWidgetPortrait);
    txtPortraitHoffset = textBox(inner, "txtPortraitHoffset");
    row(layout, label(inner, "lblPosition(16)", QStringLiteral("Portrait Left X pos :")),
        withUnit(txtPortraitHoffset, label(inner, "Label2", QStringLiteral("(px)"))));
    txtPortraitYoffset = textBox(inner, "txtPortraitYoffset");
    row(layout, label(inner, "lblPosition(17)", QStringLiteral("Portrait Top Y pos :")),
        withUnit(txtPortraitYoffset, nullptr));
    describe(
        layout,
        note(inner, "lblPosition(12)",
             QStringLiteral(
                 "Checking this box turns off the ability to drag the program with the mouse. The "
                 "widget can be locked into a certain position in either landscape/portrait mode, "
                 "it ensures that the widget always appears exactly where you want it to. Using "
                 "the fields adjacent, you can assign a default x/y position for both Landscape "
                 "or Portrait mode. When the widget is locked in place (using the Widget Position "
                 "Locked option in the Window Tab), this value is set automatically.")));
    chkPreventDragging =
        named(new PrefsCheckBox(QStringLiteral("Widget Position Locked. *"), inner),
              "chkPreventDragging");
    // The caption column holds only an asterisk, unlike the other rows, whose captions name the
    // setting.
    row(layout, label(inner, "lblPosition(1)", QStringLiteral("*")), chkPreventDragging);
    finish(layout);
}

// Chooses the pair by an exact, case-sensitive match of gblOrientation with "landscape". Any other
// value, including an empty one, gives the portrait pair.
std::pair<QLineEdit*, QLineEdit*> PositionPanel::currentPositionBoxes() const
{
    if (gblOrientation == QLatin1String("landscape"))
        return {txtLandscapeHoffset, txtLandscapeVoffset};
    return {txtPortraitHoffset, txtPortraitYoffset};
}

// Writes the widget's current left and top, as text, into the boxes of the current orientation
// only. The other orientation's boxes keep whatever they held.
void PositionPanel::fillPositionBoxes() const
{
    ShapedForm& widget = planetWindow();
    const auto [across, down] = currentPositionBoxes();
    across->setText(singleText(widget.left()));
    down->setText(singleText(widget.top()));
}

// A locked widget's place, sampled when the window loads; the boxes' tooltips name the place
// last stored.
void planetPrefs::samplePosition()
{
    // Only the exact string "1" counts as locked. For any other value the boxes and their tooltips
    // are left as they are.
    if (gblPreventDragging != QLatin1String("1")) return;
    positionPanel.fillPositionBoxes();
    const auto [across, down] = positionPanel.currentPositionBoxes();
    // The box text shows the widget's live position, while the tooltips show the stored
    // gblMaximiseFormX and gblMaximiseFormY strings, so the two can differ.
    across->setToolTip(QStringLiteral("Last Sampled Form X Horizontal Position : ") +
                       gblMaximiseFormX + QStringLiteral("px"));
    down->setToolTip(QStringLiteral("Last Sampled Form Y Vertical Position : ") + gblMaximiseFormY +
                     QStringLiteral("px"));
}

void planetPrefs::cmbAspectHidden_Click()
{
    // Save is enabled only when applyAspectHidden reports true; otherwise the choice leaves Save
    // as it was.
    if (applyAspectHidden(positionPanel.cmbAspectHidden->currentIndex())) enableSave();
}

void planetPrefs::cmbWidgetPosition_Click()
{
    const ErrorSite here = kPrefsUnit.site("cmbWidgetPosition_Click");
    enableSave();
    const int index = positionPanel.cmbWidgetPosition->currentIndex();
    // For index 1, both lock lists are first reset to index 0. Each reset runs in its own attempt,
    // so a failure in one does not stop the other.
    if (index == 1) {
        attempt(here, [this] { positionPanel.cmbWidgetLandscape->setCurrentIndex(0); });
        attempt(here, [this] { positionPanel.cmbWidgetPortrait->setCurrentIndex(0); });
    }
    // Index 0 enables the six lock and offset controls and index 1 disables them. Any other index,
    // such as 2, or -1 for an empty list, leaves their enabled state unchanged. For example,
    // choosing index 1 resets both lists to 0 and then greys out all six controls.
    if (index == 0 || index == 1) {
        for (QWidget* dependent : {static_cast<QWidget*>(positionPanel.cmbWidgetLandscape),
                                   static_cast<QWidget*>(positionPanel.cmbWidgetPortrait),
                                   static_cast<QWidget*>(positionPanel.txtLandscapeHoffset),
                                   static_cast<QWidget*>(positionPanel.txtLandscapeVoffset),
                                   static_cast<QWidget*>(positionPanel.txtPortraitHoffset),
                                   static_cast<QWidget*>(positionPanel.txtPortraitYoffset)})
            dependent->setEnabled(index == 0);
    }
}

// The placement reads them the next time it runs, after Save.
void planetPrefs::cmbWidgetLandscape_Click()
{
    enableSave();
}
void planetPrefs::cmbWidgetPortrait_Click()
{
    enableSave();
}

void planetPrefs::chkPreventDragging_Click()
{
    // Each step is tried on its own: a missing widget must not keep the boxes from following.
    enableSave();
    // The tri-state check state is passed on unchanged, before the boxes are updated.
    applyPreventDragging(positionPanel.chkPreventDragging->checkState());
    // When checked, the boxes are filled from the widget's live position, inside attempt. When
    // unchecked, both boxes of the current orientation are emptied. A partially checked state does
    // neither.
    if (positionPanel.chkPreventDragging->checkState() == Qt::Checked) {
        attempt(kPrefsUnit.site("chkPreventDragging_Click"),
                [this] { positionPanel.fillPositionBoxes(); });
    } else if (positionPanel.chkPreventDragging->checkState() == Qt::Unchecked) {
        const auto [across, down] = positionPanel.currentPositionBoxes();
        // Only the current orientation's pair is cleared; the other orientation's boxes keep their
        // values.
        across->clear();
        down->clear();
    }
}
