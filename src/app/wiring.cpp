/*
 * Fills the display and menu hook tables with lambdas that call the program's own routines. It
 * also sends error text to the platform's message box under the program's title. Main calls this
 * before start-up, so the hooks are set before the windows that fire them exist.
 */
#include "app/wiring.h"

#include "app/frmTimer.h"
#include "app/shutdown.h"
#include "core/errorReport.h"
#include "display/displayHooks.h"
#include "menu/menuForm.h"
#include "menu/menuHooks.h"
#include "platform/platform.h"
#include "prefs/window/prefsWindowState.h"

void installWiring()
{
    setErrorPresenter([](const QString& text) { platform().inform(text, kProgramTitle); });

    DisplayHooks& display = displayHooks();
    display.popUpMenu = [] { popUpMainMenu(); };
    display.popUpMenuAt = [](QPoint at) { popUpMainMenuAt(at); };
    display.reload = [] { reloadWidget(); };
    display.preferencesVisible = [] { return preferencesWindowVisible(); };
    display.adjustMenu = [] { adjustMenuControls(); };
    // Going through the slot makes the timer window if none exists yet.
    display.startRevealTimer = [] {
        // Switched on, not restarted: hiding again keeps the running interval.
        QTimer& reveal = gblFrmTimer->revealWidgetTimer;
        if (!reveal.isActive()) reveal.start();
    };
    // This also goes through the slot, which creates the timer window on first reference.
    display.stopRevealTimer = [] { gblFrmTimer->revealWidgetTimer.stop(); };

    MenuHooks& menu = menuHooks();
    menu.reload = [] { reloadWidget(); };
    menu.close = [] { Form_Unload(); };
    menu.openPreferences = [] { makeProgramPreferencesAvailable(); };
}
