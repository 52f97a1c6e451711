#pragma once
// What the rest of the program asks of the preferences window.

// Whether the preferences window is open on the screen; never creates it.
bool preferencesWindowVisible();

// Opens the preferences window, or brings a minimised one back, at its stored place.
void makeProgramPreferencesAvailable();

// Loads the window without showing it and lets it go again, as start-up does: the settings
// writes, messages and globals of loading happen, yet no window is held until it is opened.
void loadPreferencesHidden();

// Closes the window if it exists, storing its position first.
void unloadPreferences();
