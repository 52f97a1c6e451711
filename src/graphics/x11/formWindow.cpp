#include "graphics/x11/formWindow.h"

#include "graphics/surface/formContent.h"
#include "graphics/x11/compositorWatch.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

namespace {

constexpr Qt::WindowFlags kBaseFlags = Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint;

// Without a compositor, soft edges cannot blend and would show dark: the window's outline then
// keeps only the clearly painted pixels.
constexpr int kOutlineAlpha = 96;

// How often the X server is asked where a moved window is, how long a place that differs from
// the one asked for must stay before it counts as the window manager's answer, and the longest
// wait for an answer.
constexpr int kPlacedCheckMs = 20;
constexpr int kPlacedStillMs = 150;
constexpr int kPlacedLongestMs = 1000;

} // namespace

FormWindow::FormWindow(FormContent* content, const QString& caption, QSize size)
    : QWidget(nullptr, kBaseFlags | Qt::Tool), mContent(content)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    setMouseTracking(true);
    // The tooltip shows on hover whether or not the window is active: a picture on the desktop
    // is seldom the active window, and it would take a click first.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // The window takes no focus as a control: keys reach it while it is the active window all
    // the same, and a screen reader is not told "planet Widget" has the focus each time the
    // window manager activates it on the way to another window (a click that opens the menu
    // and, from it, the preferences window).
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(caption);
    resize(size);
    connect(&CompositorWatch::instance(), &CompositorWatch::changed, this,
            &FormWindow::compositingChanged);
    mPlacedCheck.setInterval(kPlacedCheckMs);
    connect(&mPlacedCheck, &QTimer::timeout, this, &FormWindow::checkPlaced);
}

void FormWindow::setPlace(QPoint place)
{
    mGranted.reset();
    mAsked = place;
    move(place);
}

void FormWindow::setPlaceAndSize(QRect geometry)
{
    if (geometry.size() == size()) {
        setPlace(geometry.topLeft());
        return;
    }
    mGranted.reset();
    mAsked = geometry.topLeft();
    setGeometry(geometry);
}

void FormWindow::whenPlaced(std::function<void()> placed)
{
    if (!x11::available() || !isVisible()) {
        placed();
        return;
    }
    mPlacedWaiters.push_back(std::move(placed));
    if (mPlacedCheck.isActive()) return;
    mWaited.start();
    mStill.start();
    mLastSeen.reset();
    mPlacedCheck.start();
    checkPlaced();
}

void FormWindow::checkPlaced()
{
    const std::optional<QPoint> seen = x11::rootPosition(windowHandle());
    if (seen != mLastSeen) {
        mLastSeen = seen;
        mStill.start();
    }
    const bool answered = seen && (*seen == mAsked || mStill.elapsed() >= kPlacedStillMs);
    if (!answered && mWaited.elapsed() < kPlacedLongestMs) return;
    mPlacedCheck.stop();
    if (seen) mGranted = seen;
    std::vector<std::function<void()>> waiters;
    waiters.swap(mPlacedWaiters);
    // A waiter may end the window: nothing of it is touched after the first call.
    const QPointer<FormWindow> alive(this);
    for (const auto& placed : waiters) {
        if (!alive || !mContent) return;
        placed();
    }
}

void FormWindow::release()
{
    mContent = nullptr;
    mPlacedWaiters.clear();
    mPlacedCheck.stop();
    hide();
    deleteLater();
}

void FormWindow::setTaskbarButton(bool shown)
{
    mSkipTaskbar = !shown;
    // The window type is a value, not a flag: Tool shares its bits with Window.
    const Qt::WindowType type = shown ? Qt::Window : Qt::Tool;
    applyFlags((windowFlags() & ~Qt::WindowType_Mask) | type);
    x11::setSkipTaskbar(windowHandle(), mSkipTaskbar);
}

void FormWindow::applyFlags(Qt::WindowFlags flags)
{
    if (flags == windowFlags()) return;
    // New flags make a new native window, which window managers read afresh when it is mapped;
    // the window comes back where it was, and its shape and taskbar state follow on showing.
    // Where it was is asked of the X server: under a window manager that frames its windows,
    // Qt's own idea of the place can be the frame's corner after an earlier change.
    const bool wasVisible = isVisible();
    const QPoint place =
        (wasVisible ? x11::rootPosition(windowHandle()) : std::nullopt).value_or(pos());
    setWindowFlags(flags);
    move(place);
    if (wasVisible) show();
}

void FormWindow::setStacking(Stacking stacking)
{
    mStacking = stacking;
    const Qt::WindowFlags others =
        windowFlags() & ~(Qt::WindowStaysOnTopHint | Qt::WindowStaysOnBottomHint);
    switch (stacking) {
    case Stacking::Bottom:
        applyFlags(others | Qt::WindowStaysOnBottomHint);
        lower();
        break;
    case Stacking::Normal:
        // Among the other windows: an earlier "below" or "above" goes, since on X11 both are
        // states that stay until they are taken away.
        applyFlags(others);
        raise();
        break;
    case Stacking::Top:
        applyFlags(others | Qt::WindowStaysOnTopHint);
        raise();
        break;
    }
}

void FormWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A new native window has no shape and no states yet; a desktop widget also belongs to
    // every workspace.
    applyStates();
    // A window manager clears the states of a window it withdraws, and may do so after this
    // show has written them (new flags hide and show the window again, or make a new one that
    // it reads afresh): once mapped, they are asked of the window manager, which handles the
    // request after the map.
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) applyStates();
    });
    mShapeApplied = false;
    // The native window may be new, or keep shapes of either kind from before.
    mShapedComposited.reset();
    applyShape();
}

void FormWindow::applyStates()
{
    QWindow* native = windowHandle();
    x11::setSkipTaskbar(native, mSkipTaskbar);
    x11::setOnEveryDesktop(native);
    x11::setOwnWindowGroup(native);
    x11::setKeptAboveOrBelow(native, mStacking == Stacking::Top, mStacking == Stacking::Bottom);
}

void FormWindow::paintEvent(QPaintEvent*)
{
    if (!mContent) return;
    updateShape(mContent->paint(*this, [this] { return outlineThreshold(); }));
}

bool FormWindow::composited() const
{
    return !x11::available() || CompositorWatch::instance().composited();
}

void FormWindow::compositingChanged()
{
    mShapeApplied = false;
    applyShape();
    update();
}

int FormWindow::outlineThreshold() const
{
    return composited() ? 0 : kOutlineAlpha;
}

void FormWindow::updateShape(const QRegion& shape)
{
    if (shape == mShape && mShapeApplied && mShapedComposited == composited()) return;
    mShape = shape;
    mShapeApplied = false;
    applyShape();
}

void FormWindow::applyShape()
{
    const bool composited = this->composited();
    if (!isVisible() || !x11::available()) return;
    // Without a compositor the window shows only inside its outline, and the pointer's input
    // follows what shows; with one, the picture's alpha shows it, and only the input is cut to the
    // outline. The other kind of shape is taken off: one may stay from before a compositor came
    // or went.
    QWindow* native = windowHandle();
    if (composited) {
        if (mShapedComposited != true) x11::clearBoundingShape(native);
        x11::setInputShape(native, mShape);
    } else {
        if (mShapedComposited != false) x11::clearInputShape(native);
        x11::setBoundingShape(native, mShape);
    }
    mShapedComposited = composited;
    mShapeApplied = true;
}

void FormWindow::mousePressEvent(QMouseEvent* event)
{
    if (mContent) mContent->mousePress(*event);
}

void FormWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (mContent) mContent->mouseMove(*event);
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (mContent) mContent->mouseRelease(*event);
}

void FormWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (mContent) mContent->mouseDoubleClick(*event);
}

void FormWindow::wheelEvent(QWheelEvent* event)
{
    if (mContent) mContent->wheel(*event);
}

void FormWindow::keyPressEvent(QKeyEvent* event)
{
    if (mContent) mContent->keyPress(*event);
}

bool FormWindow::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        if (mContent) mContent->showToolTip(*static_cast<QHelpEvent*>(event), this);
        else QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
