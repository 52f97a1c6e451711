#pragma once
// What the widget windows ask of the layers above them: the menu, reload, the preferences
// window. The program's wiring fills these in at start-up; a hook left empty does nothing.

#include <QPoint>

#include <functional>

struct DisplayHooks {
    // A right press on the picture.
    std::function<void()> popUpMenu;
    // Shift+F10 or the Menu key on the widget window: the menu at this point of the screen.
    std::function<void(QPoint)> popUpMenuAt;
    // F5 on the widget window.
    std::function<void()> reload;
    // A drag ends without storing the place while the preferences window is open.
    std::function<bool()> preferencesVisible;
    // The menu's share of adjustMainControls: check marks and captions.
    std::function<void()> adjustMenu;
};

DisplayHooks& displayHooks();
