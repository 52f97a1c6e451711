// What the running widget costs for what a user does and for what it does on its own: one
// Ctrl + wheel step with its paint, one step of a drag, and the two timer ticks that wake it up
// while it sits idle. The wheel and drag steps each have a bare baseline in the same run: a plain
// Qt window showing the same picture the way a bare program would. The widget is started once, on
// Qt's offscreen platform unless another is set, with a settings file that holds every key.

#include "../fullSettings.h"
#include "app/frmTimer.h"
#include "app/modMain.h"
#include "core/globals.h"
#include "display/cfMain.h"
#include "display/cwPlanet.h"
#include "display/twips.h"
#include "graphics/graphicsRoot.h"
#include "graphics/shapedForm.h"
#include "prefs/controls/modFonts.h"
#include "prefs/help/helpBalloon.h"
#include "prefs/help/modTooltips.h"
#include "prefs/window/planetPrefs.h"
#include "prefs/window/prefsWindowState.h"
#include "settings/settingsFile.h"
#include "settings/settingsKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// The offscreen platform cannot stack windows and says so at every reload; nothing else is hidden.
void quietOffscreenStacking(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith(QLatin1String("This plugin does not support"))) return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

// The widget starts at its largest size and grows on a wheel turn towards the user.
const QHash<QString, QString> kOverrides = {
    {"gaugeSize", "120"},
    {"scrollWheelDirection", "1"},
    {"maximiseFormX", "100"},
    {"maximiseFormY", "100"},
};

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "widgetBench: %s\n", what);
    std::exit(1);
}

void prepareSettingsFile()
{
    initialiseGlobalVars();
    getToolSettingsFile();
    writeEveryKey(kOverrides);
}

// The whole start-up inside a running loop, as a reload runs it, so it returns.
void startWidget()
{
    QTimer::singleShot(0, [] {
        main_routine();
        QCoreApplication::exit(0);
    });
    Cairo().forms().runLoop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Counts the paints the widget window receives, so a step that painted nothing cannot pass for a
// fast one: every benchmark that paints reports its paints per step.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->inherits("FormWindow")) ++paints;
        return false;
    }
};
PaintCounter gPaints;

void countPaints(benchmark::State& state, int before)
{
    state.counters["paints_per_step"] =
        double(gPaints.paints - before) /
        double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

QWidget& widgetWindow()
{
    return *gblMainWindow->planetForm->window();
}

// One wheel line with Ctrl held, over the picture. Negative lines turn towards the user.
void wheel(QWidget& window, int lines)
{
    const QPointF at(60, 60);
    QWheelEvent event(at, window.mapToGlobal(at), QPoint(), QPoint(0, lines * 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&window, &event);
}

// At the largest size a step towards the user asks for more and the size stays: the handler runs
// and asks for the unchanged size to be stored once the wheel rests, and the paint reuses the
// scaled picture.
void wheelStepAtLargest(benchmark::State& state)
{
    QWidget& window = widgetWindow();
    gblImageWidget->setZoom(1.2);
    window.repaint();
    const int before = gPaints.paints;
    for (auto _ : state) {
        wheel(window, -1);
        window.repaint();
    }
    countPaints(state, before);
    if (gblImageWidget->Zoom() != 1.2) state.SkipWithError("the size left 1.2");
}

// Steps that really change the size, 1.2 and 1.18 in turn: each paint scales the picture once and
// works out the window's outline from it; the new size reaches the settings file once the wheel
// rests (the check at the end reads it, which stores it first).
void wheelStepChangingSize(benchmark::State& state)
{
    QWidget& window = widgetWindow();
    gblImageWidget->setZoom(1.2);
    window.repaint();
    int direction = 1;
    const int before = gPaints.paints;
    for (auto _ : state) {
        wheel(window, direction);
        window.repaint();
        direction = -direction;
    }
    countPaints(state, before);
    const double zoom = gblImageWidget->Zoom();
    if (zoom != 1.2 && qAbs(zoom - 1.18) > 1e-9) state.SkipWithError("the size left 1.18..1.2");
    if (fGetINISetting(gblSettingsSection, QStringLiteral("gaugeSize"), gblSettingsFile) !=
        gblGaugeSize)
        state.SkipWithError("the new size was not stored");
    gblImageWidget->setZoom(1.2);
    window.repaint();
}

// What a bare Qt program does for the same picture: a per-pixel-translucent window of the widget's
// window's size and place, holding the picture file converted to premultiplied ARGB once. A wheel
// step rescales the picture smoothly to the new device size and repaints; a drag moves the window
// so that the grabbed point stays under the pointer.
class BareWindow : public QWidget {
public:
    static constexpr double kDesignSize = cwPlanet::kDesignSize;
    static constexpr double kDesignLeft = 15.0;
    static constexpr double kDesignTop = 27.0;

    BareWindow(const QString& pictureFile, QRect geometry)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint | Qt::Tool)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        mPicture = QImage(pictureFile).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        resize(geometry.size());
        move(geometry.topLeft());
    }
    bool hasPicture() const { return !mPicture.isNull(); }
    double zoom() const { return mZoom; }
    int paints = 0;

    void setZoom(double zoom)
    {
        mZoom = zoom;
        const qreal ratio = devicePixelRatioF();
        const QRectF device(kDesignLeft * zoom * ratio, kDesignTop * zoom * ratio,
                            kDesignSize * zoom * ratio, kDesignSize * zoom * ratio);
        mDevicePos = QPoint(qRound(device.x()), qRound(device.y()));
        mScaled = QImage();
        mScaled = mPicture.scaled(QSize(qRound(device.width()), qRound(device.height())),
                                  Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        mScaled.setDevicePixelRatio(ratio);
    }

    // A wheel turn: the new size, rescaled and painted.
    void wheelEvent(QWheelEvent* event) override
    {
        const int lines = event->angleDelta().y() / 120;
        if (lines == 0 || !(event->modifiers() & Qt::ControlModifier)) return;
        setZoom(qBound(0.05, mZoom + lines * 0.02, 1.2));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter painter(this);
        const qreal ratio = devicePixelRatioF();
        painter.drawImage(QPointF(mDevicePos.x() / ratio, mDevicePos.y() / ratio), mScaled);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) mGrab = event->position();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (event->buttons() & Qt::LeftButton) move((event->globalPosition() - mGrab).toPoint());
    }

private:
    QImage mPicture;
    QImage mScaled;
    QPoint mDevicePos;
    double mZoom = 1.2;
    QPointF mGrab;
};

BareWindow* gBare = nullptr;

BareWindow& bareWindow()
{
    if (!gBare) {
        gBare = new BareWindow(QCoreApplication::applicationDirPath() +
                                   QStringLiteral("/resources/images/Zavozi.png"),
                               widgetWindow().geometry());
        if (!gBare->hasPicture()) fail("the bare baseline cannot read its picture");
        gBare->setZoom(1.2);
        gBare->show();
        // Painted only once the window system has it on the screen, as the widget's window is.
        for (int turn = 0; turn < 1000 && !gBare->windowHandle()->isExposed(); ++turn)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        gBare->repaint();
        if (gBare->paints == 0) fail("the bare baseline's window did not paint");
    }
    return *gBare;
}

// The bare program's wheel step between the same two sizes, 1.2 and 1.18 in turn, with its
// paint: the picture rescaled once per step.
void bareWheelStepChangingSize(benchmark::State& state)
{
    BareWindow& window = bareWindow();
    window.setZoom(1.2);
    window.repaint();
    int direction = -1;
    const int before = window.paints;
    for (auto _ : state) {
        wheel(window, direction);
        window.repaint();
        direction = -direction;
    }
    state.counters["paints_per_step"] =
        double(window.paints - before) /
        double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const double zoom = window.zoom();
    if (qAbs(zoom - 1.2) > 1e-9 && qAbs(zoom - 1.18) > 1e-9)
        state.SkipWithError("the size left 1.18..1.2");
}

// The two wheel steps above run minutes apart, and on a shared machine the load can change in
// between. Here the widget's step and the bare program's step take turns within one loop, each
// timed on its own (the order swapping every round), so both see the same load; the iteration's
// time is the widget's, and "ratio" is the widget's time over the bare program's in the same
// rounds.
void wheelStepPairedWithBare(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    QWidget& widget = widgetWindow();
    BareWindow& bare = bareWindow();
    gblImageWidget->setZoom(1.2);
    widget.repaint();
    bare.setZoom(1.2);
    bare.repaint();
    const auto step = [](QWidget& window, int direction) {
        const Clock::time_point start = Clock::now();
        wheel(window, direction);
        window.repaint();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    // The widget grows on a turn towards the user (lines -1), the bare window on the other way.
    int direction = 1;
    bool widgetFirst = true;
    double widgetSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        double own = 0;
        if (widgetFirst) {
            own = step(widget, direction);
            bareSeconds += step(bare, -direction);
        } else {
            bareSeconds += step(bare, -direction);
            own = step(widget, direction);
        }
        state.SetIterationTime(own);
        widgetSeconds += own;
        direction = -direction;
        widgetFirst = !widgetFirst;
    }
    state.counters["bare_ms"] =
        1000 * bareSeconds / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["ratio"] = bareSeconds > 0 ? widgetSeconds / bareSeconds : 0;
    const double zoom = gblImageWidget->Zoom();
    if ((zoom != 1.2 && qAbs(zoom - 1.18) > 1e-9) ||
        (bare.zoom() != 1.2 && qAbs(bare.zoom() - 1.18) > 1e-9))
        state.SkipWithError("a size left 1.18..1.2");
    gblImageWidget->setZoom(1.2);
    widget.repaint();
}

// One move of the pointer with the left button held, as the window system reports it: the
// pointer's place on the screen, and its place in the window where the window stands now.
void dragMove(QWidget& window, QPoint global)
{
    const QPointF local = window.mapFromGlobal(QPointF(global));
    QMouseEvent move(QEvent::MouseMove, local, QPointF(global), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &move);
}

void pressAt(QWidget& window, QPoint local)
{
    // The pointer comes to the picture first, then the left button goes down on it.
    const QPointF global = window.mapToGlobal(QPointF(local));
    QMouseEvent hover(QEvent::MouseMove, QPointF(local), global, Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &hover);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
}

void releaseAt(QWidget& window, QPoint global)
{
    const QPointF local = window.mapFromGlobal(QPointF(global));
    QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(global), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &release);
}

// A drag step: the left button pressed once over the middle of the picture, then moves 7 pixels
// right and 5 down and back in turn, each with the window's move carried through the event loop.
// The same for the widget and for the bare window.
void dragSteps(benchmark::State& state, QWidget& window)
{
    const QPoint start = window.pos();
    const QPoint grab(360, 374); // the middle of the picture at the largest size
    const QPoint grabbedOnScreen = start + grab;
    const QPoint offsets[] = {QPoint(7, 5), QPoint(0, 0)};
    pressAt(window, grab);
    QCoreApplication::processEvents();
    int turn = 0;
    for (auto _ : state) {
        dragMove(window, grabbedOnScreen + offsets[turn]);
        QCoreApplication::processEvents();
        turn ^= 1;
    }
    if (window.pos() != start + offsets[turn ^ 1]) state.SkipWithError("the window did not follow");
    // The drag ends where it started, outside the timing.
    dragMove(window, grabbedOnScreen);
    releaseAt(window, grabbedOnScreen);
    QCoreApplication::processEvents();
    if (window.pos() != start) state.SkipWithError("the window did not come back");
}

void dragStep(benchmark::State& state)
{
    QWidget& window = widgetWindow();
    gblImageWidget->setZoom(1.2);
    window.repaint();
    dragSteps(state, window);
}

void bareDragStep(benchmark::State& state)
{
    dragSteps(state, bareWindow());
}

// The parts of a step, to tell them apart: the paint alone at the largest size ...
void repaintAtLargest(benchmark::State& state)
{
    QWidget& window = widgetWindow();
    gblImageWidget->setZoom(1.2);
    window.repaint();
    const int before = gPaints.paints;
    for (auto _ : state) window.repaint();
    countPaints(state, before);
}

// ... and the wheel handling alone (the handler, the size's write asked for), without a paint.
void wheelWithoutPaint(benchmark::State& state)
{
    QWidget& window = widgetWindow();
    gblImageWidget->setZoom(1.2);
    window.repaint();
    for (auto _ : state) wheel(window, -1);
    window.repaint();
}

// ... and for a step that changes the size: the paint at a new size alone (the picture scaled
// once more, its outline worked out again) ...
void repaintChangingSize(benchmark::State& state)
{
    QWidget& window = widgetWindow();
    const double sizes[] = {1.18, 1.2};
    int turn = 0;
    const int before = gPaints.paints;
    for (auto _ : state) {
        gblImageWidget->setZoom(sizes[turn]);
        window.repaint();
        turn ^= 1;
    }
    countPaints(state, before);
    gblImageWidget->setZoom(1.2);
    window.repaint();
}

// ... and the wheel handling alone, which asks for the new size to be stored when the wheel rests.
void wheelChangingSizeWithoutPaint(benchmark::State& state)
{
    QWidget& window = widgetWindow();
    gblImageWidget->setZoom(1.2);
    window.repaint();
    int direction = 1;
    for (auto _ : state) {
        wheel(window, direction);
        direction = -direction;
    }
    gblImageWidget->setZoom(1.2);
    window.repaint();
}

// One step of the preferences window's size slider, 100 and 101 in turn: the change handler
// zooms the widget at once, and the widget repaints at the new size.
void sizeSliderStep(benchmark::State& state)
{
    QWidget& window = widgetWindow();
    QSlider& slider = *gblPrefsForm->configPanel.sliGaugeSize;
    const int values[] = {101, 100};
    int turn = 0;
    const int before = gPaints.paints;
    for (auto _ : state) {
        slider.setValue(values[turn]);
        window.repaint();
        turn ^= 1;
    }
    countPaints(state, before);
    if (qAbs(gblImageWidget->Zoom() - slider.value() / 100.0) > 1e-9)
        state.SkipWithError("the slider did not zoom the widget");
    gblImageWidget->setZoom(1.2);
    window.repaint();
}

// Opening the preferences window from the menu to its first painted frame: start-up keeps no
// window, so every opening builds and loads one ...
void prefsOpenAfterClosing(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        unloadPreferences();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
        makeProgramPreferencesAvailable();
        gblPrefsForm->repaint();
    }
}

// ... against the same control tree built and shown with no loading, handlers or icons.
void prefsControlTreeBaseline(benchmark::State& state)
{
    makeProgramPreferencesAvailable();
    const QSize opened = gblPrefsForm->size();
    unloadPreferences();
    for (auto _ : state) {
        auto* window = new planetPrefs(planetPrefs::ControlsOnly{});
        // Shown as the window shows itself: one panel, at the General tab's size.
        for (const PrefsTab& tab : window->tabs)
            tab.panel->setVisible(tab.key == QLatin1String("general"));
        window->setFixedSize(opened);
        window->show();
        window->repaint();
        state.PauseTiming();
        delete window;
        state.ResumeTiming();
    }
}

// A chosen font applied to the whole preferences window, two faces in turn, laid out again and
// painted.
void prefsFontApplied(benchmark::State& state)
{
    makeProgramPreferencesAvailable();
    planetPrefs& window = gblPrefsForm.get();
    const QString faces[] = {QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans")};
    const qint16 sizes[] = {9, 8};
    int turn = 0;
    for (auto _ : state) {
        changeFormFont(&window, faces[turn], sizes[turn], 0, 0, turn == 0, 0);
        // The layouts the new sizes ask for are part of the cost.
        QCoreApplication::sendPostedEvents();
        window.repaint();
        turn ^= 1;
    }
    if (window.btnSave->font().family() != faces[turn ^ 1])
        state.SkipWithError("the font was not applied");
}

// A shade applied to the whole preferences window, the two shades in turn, painted. The settings
// key the shade writes is part of the cost.
void prefsShadeApplied(benchmark::State& state)
{
    makeProgramPreferencesAvailable();
    planetPrefs& window = gblPrefsForm.get();
    bool dark = false;
    for (auto _ : state) {
        if (dark) window.setThemeShade(212, 208, 199);
        else window.setThemeShade(240, 240, 240);
        QCoreApplication::sendPostedEvents();
        window.repaint();
        dark = !dark;
    }
    // The last round applied the shade before the final turn.
    if (window.menu.mnuDark->isChecked() == dark) state.SkipWithError("the shade was not applied");
}

// The pointer over a panel of the preferences window, which carries a help balloon.
void movePointerOver(QWidget& frame, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(frame.mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame, &move);
}

class BalloonPaints : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

QWidget& configPanel()
{
    makeProgramPreferencesAvailable();
    planetPrefs& window = gblPrefsForm.get();
    window.picButtonMouseUpEvent(*window.tabFor(QStringLiteral("config")));
    gblEnableTooltips = QStringLiteral("1");
    return *window.findChild<QFrame*>("fraConfigInner");
}

// One move of the pointer over a panel whose balloon waits for the pointer to rest: the balloon
// is kept and its wait starts again; nothing is painted. Once the pointer has left, no timer of
// the balloon runs.
void helpBalloonMove(benchmark::State& state)
{
    QWidget& frame = configPanel();
    movePointerOver(frame, {2, 2});
    HelpBalloon* balloon = tooltipHwnd;
    BalloonPaints paints;
    balloon->installEventFilter(&paints);
    int turn = 0;
    for (auto _ : state) {
        movePointerOver(frame, {2 + turn, 2});
        turn ^= 1;
    }
    if (tooltipHwnd != balloon) state.SkipWithError("a move built a new balloon");
    state.counters["balloon_paints"] = paints.paints;
    QEvent left(QEvent::Leave);
    QCoreApplication::sendEvent(&frame, &left);
    state.counters["timers_after_leave"] =
        int(balloon->delayTimer().isActive()) + int(balloon->visibleTimer().isActive());
}

// A balloon built for a panel, its text wrapped, shown at the pointer and painted.
void helpBalloonShown(benchmark::State& state)
{
    QWidget& frame = configPanel();
    for (auto _ : state) {
        gblPrefsForm->DestroyToolTip();
        movePointerOver(frame, {2, 2});
        tooltipHwnd->showNow();
        tooltipHwnd->repaint();
    }
    if (!tooltipHwnd || !tooltipHwnd->isVisible()) state.SkipWithError("no balloon was shown");
    gblPrefsForm->DestroyToolTip();
}

// Corner resizing on, from the About tab as the user switches it on.
planetPrefs& cornerResizingWindow()
{
    makeProgramPreferencesAvailable();
    planetPrefs& window = gblPrefsForm.get();
    window.picButtonMouseUpEvent(*window.tabFor(QStringLiteral("about")));
    window.chkEnableResizing->setChecked(true);
    QCoreApplication::sendPostedEvents();
    return window;
}

// Back to the fixed window, which rebuilds it, so the benchmarks after these find it as usual.
void fixedAgain(planetPrefs& window)
{
    window.chkEnableResizing->setChecked(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// One proportional scaling pass at a step of a corner drag: every control placed and its font
// sized from the recorded layout, with the layouts of the panels the new fonts ask for. Two
// heights in turn, 14740 and 14600 twips, both in the 834 icon range.
void prefsScalingPass(benchmark::State& state)
{
    planetPrefs& window = cornerResizingWindow();
    const int heights[] = {twipsToPixelsY(14740), twipsToPixelsY(14600)};
    window.resize(window.width(), heights[0]);
    QCoreApplication::sendPostedEvents();
    int turn = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // The window takes the size without the pass, which is then timed alone.
        window.prefsDynamicSizing = false;
        window.setMinimumSize(0, 0);
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window.resize(twipsToPixelsX(fCornerFormWidth(pixelsToTwipsY(heights[turn]))),
                      heights[turn]);
        window.prefsDynamicSizing = true;
        state.ResumeTiming();
        window.ResizeControls();
        QCoreApplication::sendPostedEvents();
        turn ^= 1;
    }
    if (window.aboutPanel.btnDonate->font().pointSizeF() <= 8)
        state.SkipWithError("the fonts were not scaled");
    fixedAgain(window);
}

// The whole step as the user sees it: the height taken, the width following it, the scaling
// pass, the tab icons checked, laid out and painted.
void prefsCornerDragStep(benchmark::State& state)
{
    planetPrefs& window = cornerResizingWindow();
    const int heights[] = {twipsToPixelsY(14740), twipsToPixelsY(14600)};
    int turn = 0;
    for (auto _ : state) {
        window.resize(window.width(), heights[turn]);
        QCoreApplication::sendPostedEvents();
        window.repaint();
        turn ^= 1;
    }
    if (window.prefsIconSize != 834 || window.frameGeometry().width() < twipsToPixelsX(12000))
        state.SkipWithError("the width did not follow the height");
    fixedAgain(window);
}

void settingsTick(benchmark::State& state)
{
    frmTimer& timers = gblFrmTimer.get();
    for (auto _ : state) timers.settingsTimer_Timer();
    if (gblUnhide != QLatin1String("false")) state.SkipWithError("the unhide key was not read");
}

void rotationTick(benchmark::State& state)
{
    frmTimer& timers = gblFrmTimer.get();
    for (auto _ : state) timers.rotationTimer_Timer();
    if (gblScreenWidthPixels <= 0) state.SkipWithError("no screen size was read");
}

void registerAll()
{
    const auto timed = [](const char* name, void (*run)(benchmark::State&),
                          benchmark::TimeUnit unit) {
        benchmark::RegisterBenchmark(name, run)->Unit(unit)->Repetitions(15)->ReportAggregatesOnly(
            true);
    };
    timed("wheelStep_atLargestSize_withPaint", wheelStepAtLargest, benchmark::kMillisecond);
    timed("wheelStep_changingSize_withPaint", wheelStepChangingSize, benchmark::kMillisecond);
    timed("bare_wheelStep_changingSize_withPaint", bareWheelStepChangingSize,
          benchmark::kMillisecond);
    benchmark::RegisterBenchmark("wheelStep_changingSize_pairedWithBare", wheelStepPairedWithBare)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Repetitions(15)
        ->ReportAggregatesOnly(true);
    timed("dragStep", dragStep, benchmark::kMicrosecond);
    timed("bare_dragStep", bareDragStep, benchmark::kMicrosecond);
    timed("repaint_atLargestSize", repaintAtLargest, benchmark::kMillisecond);
    timed("wheelStep_atLargestSize_noPaint", wheelWithoutPaint, benchmark::kMillisecond);
    timed("repaint_changingSize", repaintChangingSize, benchmark::kMillisecond);
    timed("wheelStep_changingSize_noPaint", wheelChangingSizeWithoutPaint, benchmark::kMillisecond);
    timed("prefsSizeSlider_step_withPaint", sizeSliderStep, benchmark::kMillisecond);
    // Most of each opening's round is the paused unloading: a fixed count keeps the run short.
    const auto opening = [](const char* name, void (*run)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name, run)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10)
            ->Repetitions(15)
            // On a shared machine the quickest round is the one least disturbed by others.
            ->ComputeStatistics("min",
                                [](const std::vector<double>& rounds) {
                                    return *std::min_element(rounds.begin(), rounds.end());
                                })
            ->ReportAggregatesOnly(true);
    };
    opening("prefsOpen_afterClosing_toFirstPaint", prefsOpenAfterClosing);
    opening("prefsControlTree_baseline_toFirstPaint", prefsControlTreeBaseline);
    timed("prefsFont_applied_withPaint", prefsFontApplied, benchmark::kMillisecond);
    timed("prefsShade_applied_withPaint", prefsShadeApplied, benchmark::kMillisecond);
    timed("helpBalloon_pointerMove", helpBalloonMove, benchmark::kMicrosecond);
    timed("helpBalloon_builtShownPainted", helpBalloonShown, benchmark::kMillisecond);
    timed("prefsCorner_scalingPass", prefsScalingPass, benchmark::kMillisecond);
    timed("prefsCorner_dragStep_withPaint", prefsCornerDragStep, benchmark::kMillisecond);
    timed("settingsTimer_tick", settingsTick, benchmark::kMicrosecond);
    timed("rotationTimer_tick", rotationTick, benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietOffscreenStacking);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    QTemporaryDir config;
    if (!config.isValid()) fail("cannot make a temporary folder");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // The widget's command line is what follows the program name: nothing here.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Zavozi"));
    QApplication::setQuitOnLastWindowClosed(false);

    application.installEventFilter(&gPaints);
    prepareSettingsFile();
    startWidget();
    if (!gblMainWindow.exists() || !gblImageWidget || gblImageWidget->Zoom() != 1.2 ||
        !widgetWindow().isVisible())
        fail("the widget did not start at its largest size");
    // The bare baseline's window stands beside the widget's for the whole run.
    bareWindow();

    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    std::_Exit(0);
}
