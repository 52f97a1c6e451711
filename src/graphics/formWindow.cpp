#include "graphics/formWindow.h"

#include "graphics/graphicsRoot.h"
#include "graphics/layerSurface.h"
#include "graphics/shapedForm.h"
#include "graphics/x11Window.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

namespace {

constexpr Qt::WindowFlags kBaseFlags = Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint;

// Without a compositor, soft edges cannot blend and would show dark: the window's outline then
// keeps only the clearly painted pixels.
constexpr int kOutlineAlpha = 96;

} // namespace

FormWindow::FormWindow(ShapedForm* form, const QString& caption, int width, int height)
    : QWidget(nullptr, kBaseFlags | Qt::Tool), mForm(form)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setWindowTitle(caption);
    resize(width, height);
}

void FormWindow::release()
{
    mForm = nullptr;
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
    // A new native window has no shape and no taskbar state yet; a desktop widget also belongs
    // to every workspace.
    x11::setSkipTaskbar(windowHandle(), mSkipTaskbar);
    x11::setOnEveryDesktop(windowHandle());
    // A window manager clears the states of a window it withdraws, and may do so after this
    // show has written them (new flags hide and show the window again): once mapped, they are
    // asked of the window manager, which handles the request after the map.
    QTimer::singleShot(0, this, [this] { x11::setOnEveryDesktop(windowHandle()); });
    mShapeApplied = false;
    // The native window may be new, or keep shapes of either kind from before.
    mShapedComposited.reset();
    applyShape();
}

void FormWindow::paintEvent(QPaintEvent*)
{
    // A window shown through a layer surface draws only into the surface's buffers.
    if (!mForm || mLayer) return;
    // Whether a compositor runs is needed once the first copy is ready; the server answers
    // meanwhile.
    mCompositing.ask();
    QPainter painter(this);
    std::vector<PaintContext::PaintedPicture> painted;
    paintForm(painter, painted);
    painter.end();
    updateShape(painted, outlineThreshold());
    mCompositing.forget();
}

void FormWindow::renderInto(QImage& image)
{
    if (!mForm) return;
    std::vector<PaintContext::PaintedPicture> painted;
    {
        QPainter painter(&image);
        paintForm(painter, painted);
    }
    updateShape(painted, outlineThreshold());
    // Whoever watches the window's paints (for its first frame) hears of this frame too; the
    // window's own paint handler leaves it to the surface.
    QPaintEvent frame(rect());
    QCoreApplication::sendEvent(this, &frame);
}

void FormWindow::paintForm(QPainter& painter, std::vector<PaintContext::PaintedPicture>& painted)
{
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Pictures are drawn as copies made for their exact device size, so filtering is never
    // needed (see PaintContext::drawPicture).
    const PaintContext::CopyReady copyReady = [this](const QImage& copy) {
        mOutlines.prepare(copy, outlineThreshold());
    };
    paintList(painter, mForm->widgets(), QPointF(), painted, copyReady);
}

void FormWindow::paintList(QPainter& painter, const WidgetList& list, QPointF origin,
                           std::vector<PaintContext::PaintedPicture>& painted,
                           const PaintContext::CopyReady& copyReady)
{
    for (const WidgetList::Entry& entry : list.entries()) {
        if (!entry.visible) continue;
        const std::shared_ptr<WidgetObject> keep = entry.object;
        WidgetSurface& widget = keep->widget();
        const QRectF rect = entry.rect.translated(origin);
        painter.save();
        painter.translate(rect.topLeft());
        painter.setClipRect(QRectF(QPointF(), rect.size()), Qt::IntersectClip);
        if (WidgetEvents* events = widget.events()) {
            PaintContext cc(painter, Cairo().pictures(), painted, copyReady);
            events->W_Paint(cc, float(rect.x()), float(rect.y()), float(rect.width()),
                            float(rect.height()));
        }
        painter.restore();
        paintList(painter, widget.widgets(), rect.topLeft(), painted, copyReady);
    }
}

bool FormWindow::composited()
{
    // A layer surface is always composited.
    return mLayer || !x11::available() || mCompositing.answer();
}

int FormWindow::outlineThreshold()
{
    return composited() ? 0 : kOutlineAlpha;
}

void FormWindow::updateShape(const std::vector<PaintContext::PaintedPicture>& painted,
                             int threshold)
{
    QRegion shape;
    // A picture's region is worked out once per drawn copy, not at every paint; a new copy's
    // was started when it was drawn, and is waited for here if it is not done yet, so the shape
    // still changes with the frame that needs it.
    for (const auto& picture : painted)
        shape += mOutlines.region(picture.image, threshold).translated(picture.devicePos);
    if (shape == mShape && mShapeApplied && mShapedComposited == composited()) return;
    mShape = shape;
    mShapeApplied = false;
    applyShape();
}

void FormWindow::applyShape()
{
    const bool composited = this->composited();
    if (mLayer) {
        mLayer->setShape(mShape);
    } else {
        if (!isVisible() || !x11::available()) return;
        // Without a compositor the window shows only inside its outline, and the pointer's input
        // follows what shows; with one, the picture's alpha shows it, and only the input is cut to
        // the outline. The other kind of shape is taken off: one may stay from before a
        // compositor came or went.
        QWindow* native = windowHandle();
        if (composited) {
            if (mShapedComposited != true) x11::clearBoundingShape(native);
            x11::setInputShape(native, mShape);
        } else {
            if (mShapedComposited != false) x11::clearInputShape(native);
            x11::setBoundingShape(native, mShape);
        }
    }
    mShapedComposited = composited;
    mShapeApplied = true;
}

std::shared_ptr<WidgetObject> FormWindow::widgetAt(QPointF pos, QRectF* rect) const
{
    if (!mForm) return nullptr;
    const auto& entries = mForm->widgets().entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->visible && it->rect.contains(pos)) {
            if (rect) *rect = it->rect;
            return it->object;
        }
    }
    return nullptr;
}

void FormWindow::mousePressEvent(QMouseEvent* event)
{
    QRectF rect;
    const std::shared_ptr<WidgetObject> target = widgetAt(event->position(), &rect);
    if (!target) return;
    if (WidgetEvents* events = target->widget().events()) {
        const QPointF local = event->position() - rect.topLeft();
        events->W_MouseDown(event->button(), event->modifiers(), float(local.x()),
                            float(local.y()));
    }
}

void FormWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (const auto sink = mForm ? mForm->events() : nullptr)
        sink->MouseMove(event->buttons(), event->modifiers(), float(event->position().x()),
                        float(event->position().y()), event->globalPosition());
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (const auto sink = mForm ? mForm->events() : nullptr)
        sink->MouseUp(event->button(), event->modifiers(), float(event->position().x()),
                      float(event->position().y()));
}

void FormWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a left double-click is the double-click; other buttons press again.
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    if (const auto sink = mForm ? mForm->events() : nullptr) sink->DblClick();
}

void FormWindow::wheelEvent(QWheelEvent* event)
{
    // Whole lines only: fine-grained wheels add up until a line is reached.
    const int lines = mWheel.add(event->angleDelta().y());
    if (lines == 0) return;
    QRectF rect;
    const std::shared_ptr<WidgetObject> target = widgetAt(event->position(), &rect);
    if (!target) return;
    if (WidgetEvents* events = target->widget().events())
        events->W_MouseWheel(
            event->buttons(), event->modifiers(), lines * WheelLines::kUnitsPerLine, -lines,
            float(event->globalPosition().x()), float(event->globalPosition().y()));
}

void FormWindow::keyPressEvent(QKeyEvent* event)
{
    if (const auto sink = mForm ? mForm->events() : nullptr)
        sink->KeyDown(Qt::Key(event->key()), event->modifiers());
}

bool FormWindow::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::shared_ptr<WidgetObject> target = widgetAt(help->pos(), nullptr);
        const QString text = target ? target->widget().toolTip : QString();
        if (text.isEmpty()) {
            QToolTip::hideText();
        } else {
            const WidgetSurface& presenter = Cairo().toolTips().widget();
            QFont font(presenter.fontName);
            font.setPointSizeF(presenter.fontSize > 0 ? presenter.fontSize : 9.0);
            QToolTip::setFont(font);
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    return QWidget::event(event);
}
