#include "graphics/surface/formContent.h"

#include "graphics/graphicsRoot.h"
#include "graphics/shapedForm.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

QRegion FormContent::paint(QPaintDevice& device, const std::function<int()>& threshold)
{
    std::vector<PaintContext::PaintedPicture> painted;
    {
        QPainter painter(&device);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Pictures are drawn as copies made for their exact device size, so filtering is never
        // needed (see PaintContext::drawPicture).
        const PaintContext::CopyReady copyReady = [this, &threshold](const QImage& copy) {
            mOutlines.prepare(copy, threshold());
        };
        // The window shows the part of the form it covers (ShapedForm::windowArea).
        paintList(painter, mForm.widgets(), -QPointF(mForm.windowArea().topLeft()), painted,
                  copyReady);
    }
    // A picture's region is worked out once per drawn copy, not at every paint; a new copy's
    // was started when it was drawn, and is waited for here if it is not done yet, so the shape
    // still changes with the frame that needs it.
    const int outlineThreshold = threshold();
    QRegion shape;
    for (const auto& picture : painted)
        shape += mOutlines.region(picture.image, outlineThreshold).translated(picture.devicePos);
    return shape;
}

void FormContent::paintList(QPainter& painter, const WidgetList& list, QPointF origin,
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

std::shared_ptr<WidgetObject> FormContent::widgetAt(QPointF pos, QRectF* rect) const
{
    const auto& entries = mForm.widgets().entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->visible && it->rect.contains(pos)) {
            if (rect) *rect = it->rect;
            return it->object;
        }
    }
    return nullptr;
}

QPointF FormContent::inForm(QPointF inWindow) const
{
    return inWindow + QPointF(mForm.windowArea().topLeft());
}

void FormContent::mousePress(const QMouseEvent& event)
{
    QRectF rect;
    const QPointF at = inForm(event.position());
    const std::shared_ptr<WidgetObject> target = widgetAt(at, &rect);
    if (!target) return;
    if (WidgetEvents* events = target->widget().events()) {
        const QPointF local = at - rect.topLeft();
        events->W_MouseDown(event.button(), event.modifiers(), float(local.x()), float(local.y()));
    }
}

void FormContent::mouseMove(const QMouseEvent& event)
{
    const QPointF at = inForm(event.position());
    if (const auto sink = mForm.events())
        sink->MouseMove(event.buttons(), event.modifiers(), float(at.x()), float(at.y()),
                        event.globalPosition());
}

void FormContent::mouseRelease(const QMouseEvent& event)
{
    const QPointF at = inForm(event.position());
    if (const auto sink = mForm.events())
        sink->MouseUp(event.button(), event.modifiers(), float(at.x()), float(at.y()));
}

void FormContent::mouseDoubleClick(const QMouseEvent& event)
{
    // The second press of a left double-click is the double-click; other buttons press again.
    if (event.button() != Qt::LeftButton) {
        mousePress(event);
        return;
    }
    if (const auto sink = mForm.events()) sink->DblClick();
}

void FormContent::wheel(const QWheelEvent& event)
{
    // Whole lines only: fine-grained wheels add up until a line is reached.
    const int lines = mWheel.add(event.angleDelta().y());
    if (lines == 0) return;
    QRectF rect;
    const std::shared_ptr<WidgetObject> target = widgetAt(inForm(event.position()), &rect);
    if (!target) return;
    if (WidgetEvents* events = target->widget().events())
        events->W_MouseWheel(event.buttons(), event.modifiers(), lines * WheelLines::kUnitsPerLine,
                             -lines, float(event.globalPosition().x()),
                             float(event.globalPosition().y()));
}

void FormContent::keyPress(const QKeyEvent& event)
{
    if (const auto sink = mForm.events()) sink->KeyDown(Qt::Key(event.key()), event.modifiers());
}

void FormContent::showToolTip(const QHelpEvent& help, QWidget* window) const
{
    const std::shared_ptr<WidgetObject> target = widgetAt(inForm(help.pos()), nullptr);
    const QString text = target ? target->widget().toolTip : QString();
    if (text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    const WidgetSurface& presenter = Cairo().toolTips().widget();
    QFont font(presenter.fontName);
    font.setPointSizeF(presenter.fontSize > 0 ? presenter.fontSize : 9.0);
    QToolTip::setFont(font);
    QToolTip::showText(help.globalPos(), text, window);
}
