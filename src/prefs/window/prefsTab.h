#pragma once
// One tab of the preferences window: its button in the tab bar, the button's two pictures and
// caption, and the panel it shows.

#include <QString>
#include <QtGlobal>

#include <cstddef>

class PanelScroller;
class PictureBox;
class PrefsTabButton;
class QFrame;
class QGroupBox;
class QLabel;

// The eight panels, in the tab bar's order.
enum class PrefsPanel : std::size_t {
    General,
    Config,
    Fonts,
    Sounds,
    Position,
    Development,
    Window,
    About
};

struct PrefsTab {
    QString key;      // as stored in lastSelectedTab
    QString iconStem; // file name stem of its icons
    PrefsTabButton* button = nullptr;
    PictureBox* icon = nullptr;
    PictureBox* iconClicked = nullptr;
    QLabel* caption = nullptr;
    QGroupBox* panel = nullptr;
    QFrame* inner = nullptr; // none on About
    // Holds the inner frame, and scrolls it where the screen is too small for the panel.
    PanelScroller* scroller = nullptr;
    qint32 fixedHeight = 0;
};
