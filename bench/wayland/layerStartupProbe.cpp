// The real widget program with one addition: once the widget's picture has been drawn for the
// first time, it prints "painted" on standard output, queued behind that paint so the frame has
// been handed to the window system. On the layer shell the picture's window is never shown (it
// draws into the layer surface's buffers), so any first paint of it counts, shown or not.
// With ZAVOZI_PROBE_STAY set the program carries on afterwards; otherwise it leaves at once.

#include "app/modMain.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

class FirstPaintReporter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!mPainted && event->type() == QEvent::Paint && watched->isWidgetType() &&
            watched->inherits("FormWindow")) {
            mPainted = true;
            QMetaObject::invokeMethod(
                this, [] { reportPainted(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void reportPainted()
    {
        std::printf("painted\n");
        std::fflush(stdout);
        if (!qEnvironmentVariableIsSet("ZAVOZI_PROBE_STAY")) std::_Exit(0);
    }

    bool mPainted = false;
};

void installReporter()
{
    auto* reporter = new FirstPaintReporter;
    reporter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(reporter);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installReporter)

int main(int argc, char** argv)
{
    return Main(argc, argv);
}
