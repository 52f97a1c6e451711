#pragma once
// One row of the preferences window's binding table: a control that shows a setting, the
// setting's global, what kind of control it is and the handler its changes run. Loading shows
// the rows in order, Save takes them back, and the change wiring connects them, so a setting the
// window edits is written down once.

#include <QString>

#include <functional>

class QWidget;
class planetPrefs;

enum class BindingKind {
    Check,  // a check box: "0" clear, "1" ticked, "2" greyed
    List,   // a drop-down list: the list index
    Slider, // the slider value
    Text,   // a text box: the text itself
    Step,   // a loading step that is no plain pair, at its place in the order; Save skips it
};

struct PrefsBinding {
    BindingKind kind;
    QWidget* control = nullptr;
    QString* global = nullptr;
    // Run on every change of the control, by the user or by loading; none: nothing runs.
    void (planetPrefs::*handler)() = nullptr;
    // What a Step does.
    std::function<void()> step;
    // The label beside the control (its object name): the control's buddy, and the name a screen
    // reader reads for it where the control has no text of its own.
    const char* caption = nullptr;
    // The name of a control with no caption beside it.
    const char* spokenName = nullptr;

    // The control would not take the stored value when it was loaded...
    bool refused = false;
    // ...and the user has not changed it since: Save then keeps the stored value.
    bool changedByUser = false;
};
