#include "app/shutdown.h"

#include "app/frmTimer.h"
#include "app/modMain.h"
#include "core/errorReport.h"
#include "core/globals.h"
#include "core/numberText.h"
#include "display/cfMain.h"
#include "display/cwAbout.h"
#include "display/cwPlanet.h"
#include "display/mainWindow.h"
#include "menu/helpForm.h"
#include "menu/menuForm.h"
#include "platform/platform.h"
#include "prefs/window/prefsWindowState.h"
#include "settings/settingsFile.h"

namespace {

constexpr ErrorUnit kUnit{"modShutdown"};

} // namespace

void Form_Unload()
{
    const ErrorSite site = kUnit.site("Form_Unload");
    attempt(site, [] { gblMaximiseFormX = singleText(planetWindow().left()); });
    attempt(site, [] { gblMaximiseFormY = singleText(planetWindow().top()); });
    // Where the widget stands, not a change: a drag stored it already. After a reading that
    // failed this is the place the widget fell back to, which the user's file must not get.
    sPutINISettings(gblSettingsSection,
                    {{QStringLiteral("maximiseFormX"), gblMaximiseFormX, true},
                     {QStringLiteral("maximiseFormY"), gblMaximiseFormY, true}},
                    gblSettingsFile);
    // Resized since the start, the widget starts next time at the size it ends at.
    keepPlanetPictureReady();
    unloadAllForms(true);
}

void unloadAllForms(bool endProgram)
{
    // A size the wheel left waiting is stored before the program ends or reloads.
    flushPendingSettings();
    if (gblAboutWidget) gblAboutWidget->widgets().removeAll();
    if (gblImageWidget) gblImageWidget->widgets().removeAll();

    // Unloading the preferences window stores its position.
    unloadPreferences();
    gblHelpForm.unload();
    if (frmTimer* timers = gblFrmTimer.peek()) timers->stopTimers();
    gblFrmTimer.unload();
    gblMenuForm.unload();

    if (cfMain* main = gblMainWindow.peek()) {
        if (main->aboutForm) main->aboutForm->unload();
        if (main->planetForm) main->planetForm->unload();
        main->aboutForm.reset();
        main->planetForm.reset();
    }
    gblMainWindow.unload();

    if (endProgram) platform().endProcess(0);
}

void reloadWidget()
{
    unloadAllForms(false);
    main_routine();
}
