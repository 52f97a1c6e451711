#pragma once
// What a desktop surface shows and whom it tells of input: the form's widgets painted into a
// frame, with the outline of the pictures painted, and the pointer, wheel and keys handed to the
// widget under the pointer or to the form's owner. The same for every desktop layer.

#include "graphics/paintContext.h"
#include "graphics/pictureOutlines.h"
#include "graphics/wheelLines.h"

#include <QPointF>
#include <QRegion>

#include <functional>
#include <memory>
#include <vector>

class QHelpEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintDevice;
class QPainter;
class QWheelEvent;
class QWidget;
class ShapedForm;
class WidgetList;
class WidgetObject;

class FormContent {
public:
    explicit FormContent(ShapedForm& form) : mForm(form) {}
    FormContent(const FormContent&) = delete;
    FormContent& operator=(const FormContent&) = delete;

    // Paints the form's widgets into the device (at its pixel ratio) and gives the outline of the
    // pictures painted, in device pixels: their pixels whose alpha is above the threshold. The
    // threshold is first asked for when a new picture copy is ready, else after the painting, so
    // whatever decides it may be answered meanwhile; the outline of each new copy is worked out
    // while the painting goes on.
    QRegion paint(QPaintDevice& device, const std::function<int()>& threshold);

    // Input from the surface, at places in its window (the form's window area). Each handler
    // hands the event on last: the form may be gone when the call returns.
    void mousePress(const QMouseEvent& event);
    void mouseMove(const QMouseEvent& event);
    void mouseRelease(const QMouseEvent& event);
    void mouseDoubleClick(const QMouseEvent& event);
    void wheel(const QWheelEvent& event);
    void keyPress(const QKeyEvent& event);
    // Shows the tooltip of the widget under the pointer over the window, or hides the one shown.
    void showToolTip(const QHelpEvent& help, QWidget* window) const;

private:
    void paintList(QPainter& painter, const WidgetList& list, QPointF origin,
                   std::vector<PaintContext::PaintedPicture>& painted,
                   const PaintContext::CopyReady& copyReady);
    QPointF inForm(QPointF inWindow) const;
    // The widget under a point of the form, with its rectangle; null when none.
    std::shared_ptr<WidgetObject> widgetAt(QPointF pos, QRectF* rect) const;

    ShapedForm& mForm;
    PictureOutlines mOutlines;
    WheelLines mWheel;
};
