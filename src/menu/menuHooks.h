#pragma once
// What the menu's commands start in the layers above it: reload, close and the preferences
// window. The program's wiring fills these in at start-up; a hook left empty does nothing.

#include <functional>

struct MenuHooks {
    std::function<void()> reload;
    // Close: the position is saved and the program ends.
    std::function<void()> close;
    std::function<void()> openPreferences;
};

MenuHooks& menuHooks();
