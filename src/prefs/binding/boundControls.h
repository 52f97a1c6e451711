#pragma once
// The settings table's rows (storedPreferences.h) with the preferences window's controls, found
// by name once the controls are built, and the walks over them: loading, Save's copy into the
// settings, the change wiring, the lists' items and the naming of each control by its caption.

#include "prefs/binding/prefsBinding.h"

#include <vector>

class QString;
class QWidget;

class BoundControls {
public:
    // Row for row the settings table, each control found in the window by the name its row
    // gives it.
    void bind(const QWidget& window);
    // Each bound control's caption made its buddy, and the name a screen reader reads for it.
    void nameControls(const QWidget& window) const;
    // Every change of a bound control noted as the user's outside loading, and passed to the
    // window's handler its row names.
    void connectChanges(planetPrefs& window);

    // Each list filled with its row's items, none selected.
    void fillLists() const;
    // Each stored value shown in its control, whose change handler runs as the control changes;
    // a loading step runs its handler at its place.
    void load(planetPrefs& window);
    // Save's first step: every bound control into its setting.
    void copyToSettings() const;
    // Whether the user changed the control that shows the setting since the window loaded.
    bool changedInWindow(const QString* global) const;

private:
    std::vector<PrefsBinding> mRows;
    // While loading shows the settings: the changes then are not the user's.
    bool mLoading = false;
};
