// The real widget program with one addition: it reports its first painted frame (and, when asked,
// its idle behaviour) to the process that started it. Everything else is what main.cpp does.

#include "app/modMain.h"
#include "probeReport.h"

namespace {

void installReporter()
{
    probe::installFirstPaintReporter("FormWindow");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installReporter)

int main(int argc, char** argv)
{
    return Main(argc, argv);
}
