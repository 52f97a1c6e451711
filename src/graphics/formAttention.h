#pragma once
// A form the user reads and then dismisses (the About overlay): a screen reader reads it as a
// dialog by a name and a text of its own, not by the caption every form shares, and it takes the
// keyboard while it shows, so that the keys that dismiss it reach it. Where a form's window is
// not a window of its own (a layer surface), the keyboard comes with a click, as it does to the
// widget.

#include <QString>

class ShapedForm;

// What a screen reader reads of the form: its name, and its text as the description.
void describeForm(ShapedForm& form, const QString& name, const QString& text);
// The keyboard to the form, shown; the window that had it is remembered.
void takeKeyboard(ShapedForm& form);
// The keyboard back to the window that had it before the form took it, if it is still shown.
void returnKeyboard(ShapedForm& form);
