#pragma once
// The Configuration panel's controls: the widget's size and wheel direction, the tooltips and
// the taskbar. Built into the panel's inner frame; their handlers are the window's
// (configPanel.cpp).

class PrefsCheckBox;
class QComboBox;
class QGroupBox;
class QSlider;
class QWidget;

struct ConfigPanel {
    QSlider* sliGaugeSize = nullptr;
    QComboBox* cmbScrollWheelDirection = nullptr;
    PrefsCheckBox* chkEnableTooltips = nullptr;
    PrefsCheckBox* chkEnableBalloonTooltips = nullptr;
    PrefsCheckBox* chkShowTaskbar = nullptr;
    QGroupBox* fraAllowShutdowns = nullptr;

    void build(QWidget* inner);
};
