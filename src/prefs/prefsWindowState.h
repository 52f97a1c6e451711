#pragma once
// What the rest of the program asks of the preferences window.

// Whether the preferences window is open on the screen; never creates it.
bool preferencesWindowVisible();

// Opens the preferences window, or brings a minimised one back, at its stored place.
void makeProgramPreferencesAvailable();

// Builds the window without showing it, as start-up does.
void loadPreferencesHidden();

// Closes the window if it exists, storing its position first.
void unloadPreferences();
