#pragma once
// The preferences window's hold on one row of the settings table (storedPreferences.h): the
// control the row names, found in the window, and what loading and the user did to it. The
// table itself is read without the window, so it names its controls and handlers; the window
// binds them here.

class QWidget;
class planetPrefs;
struct StoredPreference;

enum class BindingKind {
    Check,  // a check box: "0" clear, "1" ticked, "2" greyed
    List,   // a drop-down list: the list index
    Slider, // the slider value
    Text,   // a text box: the text itself
    Step,   // a loading step that is no plain pair, at its place in the order; Save skips it
};

// A change handler of the preferences window, or what a loading step does in the window.
using PrefsHandler = void (planetPrefs::*)();

struct PrefsBinding {
    const StoredPreference* row = nullptr;
    // The row's control, found by its object name; none for a loading step.
    QWidget* control = nullptr;

    // The control would not take the stored value when it was loaded...
    bool refused = false;
    // ...and the user has not changed it since: Save then keeps the stored value.
    bool changedByUser = false;
};
