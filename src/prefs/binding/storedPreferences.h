#pragma once
// The preferences window's settings told apart from the window that shows them: one table, a row
// per setting naming its control, kind, setting, range and handlers; which value each control
// takes or refuses, what a change of it does beyond the window, and the keys Save writes. The
// window's loading, Save and change wiring and the start-up all walk the table here. Start-up
// settles the stored preferences without building the window: the same values refused and
// reported, the same changes made to the widget, the globals and the settings file, in the same
// order.

#include "core/errorReport.h"
#include "prefs/binding/prefsBinding.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

// A slider's range. Every slider starts at kSliderStart before loading shows its setting.
struct SliderRange {
    int minimum;
    int maximum;
};
inline constexpr SliderRange kGaugeSizeRange{5, 220};
inline constexpr SliderRange kOpacityRange{20, 100};
inline constexpr int kSliderStart = 100;

// One setting the preferences window shows, or a loading step that is no plain pair of control
// and setting, in the order loading shows them. The one table of the window's settings: loading,
// Save, the change wiring and start-up all walk it.
struct StoredPreference {
    BindingKind kind;
    // The control that shows it, by its object name: start-up reads the table without the window,
    // and the window finds each control by this name when it binds them.
    const char* control = nullptr;
    QString* global = nullptr;
    // A slider's range.
    SliderRange range{0, 0};
    // A list's items as the list shows them, index 0 first; added last item first, each at the
    // top of the list, where insertedAtTop.
    QStringList items = {};
    bool insertedAtTop = false;
    // What the control would show, where that is not simply the setting.
    QString (*shown)() = nullptr;
    // What a change of the control does beyond the window, with the control's new check state,
    // list index or slider value. Start-up runs it without the window; in the window the
    // change handler does the same, or, where the row has none, the window runs it and makes
    // Save available. None: nothing.
    void (*effect)(int value) = nullptr;
    // The window's change handler, run on every change of the control, by the user or by
    // loading; for a loading step, what the step does in the window. None: nothing runs but
    // the effect.
    PrefsHandler handler = nullptr;
    // What a loading step does without the window; it raises what it cannot read.
    void (*step)() = nullptr;
    // The label beside the control (its object name): the control's buddy, and the name a screen
    // reader reads for it where the control has no text of its own.
    const char* caption = nullptr;
    // The name a screen reader reads for a control with no caption beside it.
    const char* spokenName = nullptr;
};
const std::vector<StoredPreference>& storedPreferences();

// The items of the list that shows this setting; none when no list does.
const QStringList& listItemsOf(const QString* global);

// The keys Save writes, in the order it writes them, each from its setting in memory. Some are
// edited elsewhere (the font by the font dialog, the last tab by the tab bar, the widget's place
// by the widget), and Save writes what memory holds for them.
std::span<const char* const> savedKeys();

// Walks the stored preferences in order, each value handed to `show` with its row's index. A
// value that `show` refuses (it raises the control's error) is kept apart, and loading goes on
// with the next: stopping there would leave the later controls at their design values, which a
// Save would then write over the user's settings. The refusals are reported together at the end,
// one box listing them all. Returns which rows were refused.
std::vector<bool>
walkStoredPreferences(const std::function<void(std::size_t row, const QString& value)>& show);

// A stored value that a loading step cannot read, with the setting that holds it: loading
// refuses it as a control refuses its value, and keeps it.
class StoredValueRefused : public RuntimeError {
public:
    StoredValueRefused(const RuntimeError& error, const QString& global)
        : RuntimeError(error.number(), error.description()), global(&global)
    {
    }
    const QString* global;
};

// The stored font as the window takes it: its face, whole points, italics and text colour. A
// value that cannot be read raises StoredValueRefused here.
struct StoredFont {
    QString name;
    qint16 size;
    bool italics;
    qint32 colour;
};
StoredFont storedFont();
// The font the font dialog opens on: the stored one, but a colour that cannot be read gives way
// to the default colour, since the dialog is how the user replaces it.
StoredFont fontDialogStart();

// What the widget shows at the size slider: the stored size, or the size the widget has when
// the slider moved it and the window was closed unsaved.
QString shownGaugeSize();

// The changes of the controls, beyond the window.
void applyGaugeSize(int value);
void applyScrollWheelDirection(int index);
void applyBalloonTooltips(int state);
void applyShowTaskbar(int state);
void applyIgnoreMouse(int state);
void applyPreventDragging(int state);
void applyOpacity(int value);
// These two return false when the change failed part way.
bool applyAspectHidden(int index);
bool applyWidgetHidden(int state);

// The shade the window takes, stored at loading (prefsTheme.cpp); the tab it opens at
// (prefsTabs.cpp); the place it opens at, read (prefsLifecycle.cpp).
void settleStoredShade();
void settleSelectedTab();
void readStoredPrefsPlace();

// Start-up: everything loading the window unseen does outside it, without the window.
void settleStoredPreferences();
