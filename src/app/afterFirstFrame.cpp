#include "app/afterFirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace {

// Watches one window for its first paint; the work runs once, whichever comes first.
class FirstFrame : public QObject {
public:
    FirstFrame(QWidget* window, std::function<void()> work) : mWork(std::move(work))
    {
        if (window) window->installEventFilter(this);
    }

    void run()
    {
        if (!mWork) return;
        auto work = std::move(mWork);
        mWork = nullptr;
        deleteLater();
        work();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && mWork) {
            watched->removeEventFilter(this);
            // Queued, so the paint is finished and flushed before the work starts.
            QTimer::singleShot(0, this, [this] { run(); });
        }
        return false;
    }

private:
    std::function<void()> mWork;
};

} // namespace

void afterFirstFrame(QWidget* window, std::function<void()> work, int fallbackMs)
{
    auto* watcher = new FirstFrame(window, std::move(work));
    watcher->setParent(QCoreApplication::instance());
    QTimer::singleShot(fallbackMs, watcher, [watcher] { watcher->run(); });
}
