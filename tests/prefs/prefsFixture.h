#pragma once
// The preferences window of a running widget, and its controls by name.

#include "core/globals.h"
#include "prefs/planetPrefs.h"
#include "prefs/prefsWindowState.h"
#include "testSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

class Prefs : public ZavoziTest {
protected:
    planetPrefs& prefs() { return gblPrefsForm.get(); }

    template <class Control>
    Control* control(const char* name)
    {
        auto* found = prefs().findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The window as the menu opens it.
    planetPrefs& opened()
    {
        makeProgramPreferencesAvailable();
        settle();
        return prefs();
    }
};
