#pragma once
// The Window panel's controls: the widget's stacking level, mouse, opacity and hiding. Built into
// the panel's inner frame; their handlers are the window's (windowPanel.cpp).

class PrefsCheckBox;
class QComboBox;
class QGroupBox;
class QSlider;
class QWidget;

struct WindowPanel {
    QComboBox* cmbWindowLevel = nullptr;
    PrefsCheckBox* chkIgnoreMouse = nullptr;
    PrefsCheckBox* chkWidgetHidden = nullptr;
    QSlider* sliOpacity = nullptr;
    QGroupBox* fraHiding = nullptr;
    QComboBox* cmbHidingTime = nullptr;

    void build(QWidget* inner);
};
