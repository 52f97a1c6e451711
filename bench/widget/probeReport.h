#pragma once
// What the start-up probes report to the process that timed them: the moment the first frame is
// on the window, the memory held then and, when asked, what the process does while it sits idle.
// The widget's probe and the bare baseline share this file, so both are measured by the same code.

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMap>
#include <QMetaObject>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace probe {

// A "Name:  value kB" or "name: value" line of a /proc status file, as a number; -1 when absent.
inline long statusField(const QString& statusFile, const char* name)
{
    QFile file(statusFile);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray prefix = QByteArray(name) + ':';
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ')[0].toLong();
    return -1;
}

inline long rssKiB()
{
    return statusField(QStringLiteral("/proc/self/status"), "VmRSS");
}

struct Switches {
    long mainVoluntary = 0;
    long allVoluntary = 0;
    long allInvoluntary = 0;
    int threads = 0;
};

// The status file of the process speaks for its main thread only; the other threads (the X
// event reader, for one) are added from their own files.
inline Switches switches()
{
    Switches s;
    s.mainVoluntary = statusField(QStringLiteral("/proc/self/status"), "voluntary_ctxt_switches");
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString status = tasks.filePath(task) + QStringLiteral("/status");
        s.allVoluntary += statusField(status, "voluntary_ctxt_switches");
        s.allInvoluntary += statusField(status, "nonvoluntary_ctxt_switches");
        ++s.threads;
    }
    return s;
}

// Watches every event of the application. The first paint of a shown top-level window (of the
// class named, when one is) is reported once that paint has been delivered and flushed: the
// report is queued behind it. With ZAVOZI_PROBE_IDLE_SECONDS set, the process then stays for
// that long and reports the paints and timer ticks it saw and the context switches it made.
class FirstPaintReporter : public QObject {
public:
    explicit FirstPaintReporter(const char* windowClass) : mWindowClass(windowClass)
    {
        mIdleSeconds = qEnvironmentVariableIntValue("ZAVOZI_PROBE_IDLE_SECONDS");
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
            // Qt hands the window system's paint requests to the native window (a QWindow) and
            // the drawing itself to the widget: only the second is a frame drawn.
            if (mIdleStarted) ++(watched->isWidgetType() ? mIdlePaints : mIdleWindowNotices);
            else if (!mPainted && isWatchedWindow(watched)) {
                mPainted = true;
                QMetaObject::invokeMethod(
                    this, [this] { firstFrameDone(); }, Qt::QueuedConnection);
            }
            break;
        case QEvent::Expose:
            if (mIdleStarted) ++mIdleWindowNotices;
            break;
        case QEvent::UpdateRequest:
            if (mIdleStarted) ++mIdleUpdateRequests;
            break;
        case QEvent::Timer:
            if (mIdleStarted && watched != &mIdleEnd) {
                auto* timer = qobject_cast<QTimer*>(watched);
                ++mIdleTimers[timer ? timer->interval() : -1];
            }
            break;
        default: break;
        }
        return false;
    }

private:
    bool isWatchedWindow(QObject* watched) const
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && widget->isWindow() && widget->isVisible() &&
               (!mWindowClass || widget->inherits(mWindowClass));
    }

    void firstFrameDone()
    {
        std::printf("painted rss_kib=%ld\n", rssKiB());
        std::fflush(stdout);
        if (mIdleSeconds <= 0) std::_Exit(0);
        mBefore = switches();
        mIdleStarted = true;
        mIdleEnd.setSingleShot(true);
        mIdleEnd.setTimerType(Qt::PreciseTimer);
        QObject::connect(&mIdleEnd, &QTimer::timeout, this, [this] { idleDone(); });
        mIdleEnd.start(mIdleSeconds * 1000);
        // The idle time starts here: a system call tracer counts from this line to the next.
        std::printf("idle-start\n");
        std::fflush(stdout);
    }

    void idleDone()
    {
        std::printf("idle-end\n");
        std::fflush(stdout);
        const Switches after = switches();
        QString ticks;
        for (auto it = mIdleTimers.constBegin(); it != mIdleTimers.constEnd(); ++it)
            ticks += QStringLiteral(" %1ms:%2").arg(it.key()).arg(it.value());
        // Our own end-of-idle timer is not counted in the ticks, but its wake-up is in the
        // switches: one of them is ours.
        std::printf("idle seconds=%d paints=%d window_notices=%d update_requests=%d vol_main=%ld "
                    "vol_all=%ld "
                    "invol_all=%ld threads=%d rss_kib=%ld timer_ticks=[%s ]\n",
                    mIdleSeconds, mIdlePaints, mIdleWindowNotices, mIdleUpdateRequests,
                    after.mainVoluntary - mBefore.mainVoluntary,
                    after.allVoluntary - mBefore.allVoluntary,
                    after.allInvoluntary - mBefore.allInvoluntary, after.threads, rssKiB(),
                    qPrintable(ticks));
        std::fflush(stdout);
        std::_Exit(0);
    }

    const char* mWindowClass;
    bool mPainted = false;
    int mIdleSeconds = 0;
    bool mIdleStarted = false;
    int mIdlePaints = 0;
    int mIdleWindowNotices = 0;
    int mIdleUpdateRequests = 0;
    QMap<int, int> mIdleTimers;
    Switches mBefore;
    QTimer mIdleEnd;
};

// Called from a start-up function of the application object, so the filter sees every event from
// the first one on, even when the program creates the application object itself.
inline void installFirstPaintReporter(const char* windowClass)
{
    QCoreApplication* app = QCoreApplication::instance();
    auto* reporter = new FirstPaintReporter(windowClass);
    reporter->setParent(app);
    app->installEventFilter(reporter);
}

} // namespace probe
