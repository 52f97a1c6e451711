#pragma once
// The Sounds panel's control: the sounds of the widget's commands on or off. Built into the
// panel's inner frame; its handler is the window's (soundsPanel.cpp).

class PrefsCheckBox;
class QWidget;

struct SoundsPanel {
    PrefsCheckBox* chkEnableSounds = nullptr;

    void build(QWidget* inner);
};
