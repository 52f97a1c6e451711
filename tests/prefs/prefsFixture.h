#pragma once
// The preferences window of a running widget, and its controls by name.

#include "core/globals.h"
#include "prefs/controls/prefsControls.h"
#include "prefs/controls/prefsLink.h"
#include "prefs/window/planetPrefs.h"
#include "prefs/window/prefsTabButton.h"
#include "prefs/window/prefsWindowState.h"
#include "testSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

// The keys Save writes, in the order it writes them.
// clang-format off
inline const char* const kSavedKeys[] = {
    "enableTooltips", "enableBalloonTooltips", "showTaskbar", "gaugeSize", "scrollWheelDirection",
    "gaugeFunctions", "planetSelection", "aspectHidden", "widgetPosition", "widgetLandscape",
    "widgetPortrait", "prefsFont", "prefsFontSize", "prefsFontItalics", "prefsFontColour", "windowLevel",
    "preventDragging", "opacity", "widgetHidden", "hidingTime", "ignoreMouse", "startup", "enableSounds",
    "lastSelectedTab", "debug", "dblClickCommand", "openFile", "defaultEditor", "maximiseFormX",
    "maximiseFormY", "landscapeHoffset", "landscapeYoffset", "portraitHoffset", "portraitYoffset"};
// clang-format on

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
