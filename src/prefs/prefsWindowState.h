#pragma once
// What the widget window asks of the preferences window.

// Whether the preferences window is open on the screen.
bool preferencesWindowVisible();

// Opens the preferences window.
void makeProgramPreferencesAvailable();
