#include "prefs/prefsWindowState.h"

// The preferences window is not built yet: it is never open, and opening it does nothing.

bool preferencesWindowVisible()
{
    return false;
}

void makeProgramPreferencesAvailable()
{
}
