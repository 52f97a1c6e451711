#pragma once
// The preferences window's own right-click menu: About, the donation and support links, the
// theme colours and Close. Its handlers are the window's.

class QAction;
class QMenu;
class QWidget;

struct PrefsMenu {
    QMenu* prefsMnuPopmenu = nullptr;
    // The Theme Colours submenu, holding the three shades.
    QMenu* mnuButton = nullptr;
    QAction* mnuAbout = nullptr;
    QAction* mnuCoffee = nullptr;
    QAction* mnuSupport = nullptr;
    QAction *mnuLight = nullptr, *mnuDark = nullptr, *mnuAuto = nullptr;
    QAction* mnuClosePreferences = nullptr;

    void build(QWidget* window);
};
