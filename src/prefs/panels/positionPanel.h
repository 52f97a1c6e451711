#pragma once
// The Position panel's controls: hiding in one orientation, placing by percent or locked in each
// orientation, the four position boxes and the lock. Built into the panel's inner frame; their
// handlers are the window's (positionPanel.cpp).

#include <utility>

class PrefsCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

struct PositionPanel {
    QComboBox* cmbAspectHidden = nullptr;
    QComboBox* cmbWidgetPosition = nullptr;
    QComboBox* cmbWidgetLandscape = nullptr;
    QComboBox* cmbWidgetPortrait = nullptr;
    QLineEdit* txtLandscapeHoffset = nullptr;
    QLineEdit* txtLandscapeVoffset = nullptr;
    QLineEdit* txtPortraitHoffset = nullptr;
    QLineEdit* txtPortraitYoffset = nullptr;
    PrefsCheckBox* chkPreventDragging = nullptr;

    void build(QWidget* inner);
    // The horizontal and vertical position boxes of the screen's present orientation.
    std::pair<QLineEdit*, QLineEdit*> currentPositionBoxes() const;
    // The widget's present place in the position boxes of the current orientation.
    void fillPositionBoxes() const;
};
