#pragma once
// The Fonts panel's controls: the window's font, chosen with the font dialog, and the size the
// text has while the window is resized by its corner. Built into the panel's inner frame; their
// handlers are the window's (fontsPanel.cpp).

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

struct FontsPanel {
    QLineEdit* txtPrefsFont = nullptr;
    QLineEdit* txtPrefsFontSize = nullptr;
    QLineEdit* txtPrefsFontCurrentSize = nullptr;
    QPushButton* btnPrefsFont = nullptr;
    QLabel* lblCurrentFontsTab = nullptr;

    void build(QWidget* inner);
};
