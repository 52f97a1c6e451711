#pragma once
// What the display layer asks of the layers above it: the menu, reload, the preferences window,
// the reveal timer. The program's wiring fills these in at start-up; a hook left empty does
// nothing.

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
    // Hiding the widget switches the reveal timer on, without restarting a running interval;
    // showing it again stops the timer.
    std::function<void()> startRevealTimer;
    std::function<void()> stopRevealTimer;
};

DisplayHooks& displayHooks();
