#pragma once
// The steps that build and wire the preferences window, taken by its constructor
// (planetPrefs.cpp); each is defined beside what it builds or wires.

class planetPrefs;

// Before the controls are born, so that they are born in the stored font and shade
// (fontsPanel.cpp, prefsTheme.cpp).
void startInStoredFont(planetPrefs& window);
void startInStoredShade(planetPrefs& window);

// The tab bar's buttons with their pictures and captions, and the panels they show; the presses
// on the pictures (prefsTabs.cpp).
void buildTabBar(planetPrefs& window);
void connectTabBar(planetPrefs& window);

// Ctrl+Tab through the panels, the arrows along the tab bar, and a Tab order that follows the
// screen (prefsKeyboard.cpp).
void connectKeyboard(planetPrefs& window);
void orderKeyboardFocus(planetPrefs& window);

// Every control's tooltip or balloon, and the labels that show their cut text (prefsBalloons.cpp).
void installTooltips(planetPrefs& window);

// The handlers that no row of the settings table names (developmentPanel.cpp, aboutPanel.cpp).
void connectDevelopmentHandlers(planetPrefs& window);
void connectAboutHandlers(planetPrefs& window);
