#pragma once
// The Development panel's controls: debugging on or off, the double-click command, the file to
// open, the default editor with their file pickers, and the link to the source. Built into the
// panel's inner frame; their handlers are the window's (developmentPanel.cpp).

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class PrefsLink;
class QPushButton;
class QWidget;

struct DevelopmentPanel {
    QComboBox* cmbDebug = nullptr;
    QLineEdit* txtDblClickCommand = nullptr;
    QLineEdit* txtOpenFile = nullptr;
    QLineEdit* txtDefaultEditor = nullptr;
    QPushButton* btnOpenFile = nullptr;
    QPushButton* btnDefaultEditor = nullptr;
    QGroupBox* fraDefaultEditor = nullptr;
    QLabel* lblDebug7 = nullptr;
    QLabel* lblDebug9 = nullptr;
    PrefsLink* lblGitHub = nullptr;

    void build(QWidget* inner);
};
