#pragma once
// The General panel's controls: start at logon and the double-click switch. Built into the
// panel's inner frame; their handlers are the window's (generalPanel.cpp).

class PrefsCheckBox;
class QWidget;

struct GeneralPanel {
    PrefsCheckBox* chkGenStartup = nullptr;
    PrefsCheckBox* chkGaugeFunctions = nullptr;

    void build(QWidget* inner);
};
