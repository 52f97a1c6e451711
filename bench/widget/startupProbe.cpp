// The real widget program with one addition: it reports its first painted frame (and, when asked,
// its idle behaviour) to the process that started it. Everything else is what main.cpp does.

#include "app/modMain.h"
#include "prefs/window/prefsWindowState.h"
#include "probeReport.h"

#include <QTimer>

namespace {

void installReporter()
{
    probe::installFirstPaintReporter("FormWindow");
    // Asked to, the preferences window opens as soon as the loop runs, as from the menu, and
    // stays: its opening is over well before the idle time counts.
    if (qEnvironmentVariableIsSet("ZAVOZI_PROBE_OPEN_PREFERENCES"))
        QTimer::singleShot(0, [] { makeProgramPreferencesAvailable(); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installReporter)

int main(int argc, char** argv)
{
    return Main(argc, argv);
}
