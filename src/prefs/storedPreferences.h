#pragma once
// The stored preferences as the preferences window loads them, told apart from the window that
// shows them: which value each control takes or refuses, and what a change of it does beyond the
// window. The window's loading and the start-up both walk them here. Start-up settles the stored
// preferences without building the window: the same values refused and reported, the same
// changes made to the widget, the globals and the settings file, in the same order.

#include "prefs/prefsBinding.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <vector>

// A slider's range. Every slider starts at kSliderStart before loading shows its setting.
struct SliderRange {
    int minimum;
    int maximum;
};
inline constexpr SliderRange kGaugeSizeRange{5, 220};
inline constexpr SliderRange kOpacityRange{20, 100};
inline constexpr int kSliderStart = 100;

// A drop-down list's items as the list shows them, index 0 first.
struct ListChoices {
    const QString* global;
    QStringList items;
    bool insertedAtTop; // added last item first, each at the top of the list
};
const std::vector<ListChoices>& listChoices();
const QStringList& listItemsOf(const QString* global);

// One stored preference, in the order loading shows them: the kind of control that shows it and
// its global (none: a loading step, at its place in the order).
struct StoredPreference {
    BindingKind kind;
    QString* global = nullptr;
    // What the control would show, where that is not simply the setting.
    QString (*shown)() = nullptr;
    // A slider's range.
    SliderRange range{0, 0};
    // What a change of the control does beyond the window, with the control's new check state,
    // list index or slider value; the window's change handler does the same. None: nothing.
    void (*effect)(int value) = nullptr;
    // What a loading step does beyond the window; it raises what it cannot read.
    void (*step)() = nullptr;
};
const std::vector<StoredPreference>& storedPreferences();

// Walks the stored preferences in order, each value handed to `show` with its row's index. A
// value that `show` refuses (it raises the control's error) is kept apart, and loading goes on
// with the next: stopping there would leave the later controls at their design values, which a
// Save would then write over the user's settings. The refusals are reported together at the end,
// one box listing them all. Returns which rows were refused.
std::vector<bool>
walkStoredPreferences(const std::function<void(std::size_t row, const QString& value)>& show);

// The stored font as the window takes it: its face, whole points, italics and text colour. A
// value that cannot be read raises its error here.
struct StoredFont {
    QString name;
    qint16 size;
    bool italics;
    qint32 colour;
};
StoredFont storedFont();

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
