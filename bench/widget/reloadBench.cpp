// Many reloads in one process, as a user pressing F5 again and again would cause: the memory held
// after the last reload against the first (nothing may pile up), and the time of one reload to its
// first painted frame against the process's cold start-up to its first frame.
//
//   widgetReloadBench [RELOADS]        (default 200; Qt's offscreen platform unless set)

#include "app/modMain.h"
#include "app/shutdown.h"
#include "core/globals.h"
#include "display/cwPlanet.h"
#include "probeReport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The offscreen platform cannot stack windows and says so at every reload; nothing else is hidden.
void quietOffscreenStacking(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith(QLatin1String("This plugin does not support"))) return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

// Notes each first frame of a new widget window and starts the next reload once the loop has had
// a turn, so the windows of the last one are deleted as they would be.
class ReloadDriver : public QObject {
public:
    explicit ReloadDriver(int reloads) : mReloads(reloads) {}

    void startCold()
    {
        mWaiting = true;
        mClock.start();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && mWaiting) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow() && widget->isVisible() &&
                widget->inherits("FormWindow")) {
                mWaiting = false;
                QMetaObject::invokeMethod(
                    this, [this] { frameDone(); }, Qt::QueuedConnection);
            }
        }
        return false;
    }

    void report() const
    {
        std::vector<double> sorted = mReloadMs;
        std::sort(sorted.begin(), sorted.end());
        const auto at = [&](double q) { return sorted[size_t(q * double(sorted.size() - 1))]; };
        const double median = at(0.5);
        std::printf("reloads: %d in one process\n", int(mReloadMs.size()));
        std::printf("  cold start-up (main_routine to first frame)  %8.2f ms\n", mColdMs);
        std::printf(
            "  one reload to its first frame: median %8.2f ms  (p10 %.2f, p90 %.2f, max %.2f)\n",
            median, at(0.1), at(0.9), sorted.back());
        std::printf("  ratio reload / cold %.3f\n", median / mColdMs);
        std::printf(
            "  RSS after cold start %ld KiB, after reload 1 %ld KiB, after reload %d %ld KiB\n",
            mColdRss, mRss.front(), int(mRss.size()), mRss.back());
        std::printf("  RSS growth from reload 1 to the last: %+ld KiB (largest RSS seen %ld KiB)\n",
                    mRss.back() - mRss.front(), *std::max_element(mRss.begin(), mRss.end()));
        // One line for scripts that run this several times.
        std::printf("summary cold_ms=%.3f reload_median_ms=%.3f ratio=%.3f rss_first_kib=%ld "
                    "rss_last_kib=%ld growth_kib=%ld\n",
                    mColdMs, median, median / mColdMs, mRss.front(), mRss.back(),
                    mRss.back() - mRss.front());
    }

private:
    void frameDone()
    {
        const double ms = double(mClock.nsecsElapsed()) / 1e6;
        if (mColdMs < 0) {
            mColdMs = ms;
            mColdRss = probe::rssKiB();
        } else {
            mReloadMs.push_back(ms);
            mRss.push_back(probe::rssKiB());
        }
        if (int(mReloadMs.size()) == mReloads) {
            QCoreApplication::quit();
            return;
        }
        // A short pause lets the loop deliver the deferred deletes and the rest of what the last
        // reload queued before the next one starts.
        QTimer::singleShot(2, this, [this] {
            mWaiting = true;
            mClock.start();
            reloadWidget();
        });
    }

    int mReloads;
    bool mWaiting = false;
    QElapsedTimer mClock;
    double mColdMs = -1;
    long mColdRss = 0;
    std::vector<double> mReloadMs;
    std::vector<long> mRss;
};

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietOffscreenStacking);
    const int reloads = argc > 1 ? std::atoi(argv[1]) : 200;
    if (reloads < 1) {
        std::fprintf(stderr, "usage: widgetReloadBench [RELOADS]\n");
        return 2;
    }

    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QDir(config.path()).mkpath(QStringLiteral("Zavozi"));
    {
        QFile settings(config.filePath(QStringLiteral("Zavozi/settings.ini")));
        if (!settings.open(QIODevice::WriteOnly)) return 1;
        settings.write("[Software\\Zavozi]\r\nfirstTimeRun=false\r\nmaximiseFormX=100\r\n"
                       "maximiseFormY=100\r\ngaugeSize=50\r\n");
    }

    // As Main does, without the reload bench's argument becoming the widget's command line.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Zavozi"));
    QApplication::setQuitOnLastWindowClosed(false);

    ReloadDriver driver(reloads);
    application.installEventFilter(&driver);
    driver.startCold();
    main_routine(); // runs the loop until the last reload has painted

    if (!gblImageWidget || gblImageWidget->Zoom() != 0.5) {
        std::fprintf(stderr, "widgetReloadBench: the widget did not come back as configured\n");
        return 1;
    }
    driver.report();
    std::fflush(stdout);
    // The widget's own way out: its windows are not torn down one by one at exit.
    std::_Exit(0);
}
