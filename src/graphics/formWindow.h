#pragma once
// The Qt window behind a shaped form.

#include "graphics/paintContext.h"
#include "graphics/pictureOutlines.h"
#include "graphics/shapedForm.h"
#include "graphics/wheelLines.h"
#include "graphics/x11Window.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <optional>
#include <vector>

class LayerSurface;

class FormWindow : public QWidget {
    Q_OBJECT
public:
    FormWindow(ShapedForm* form, const QString& caption, int width, int height);

    // The form goes away first; the window follows from the loop, since it may be inside one of
    // its own event handlers.
    void release();

    void setTaskbarButton(bool shown);
    void setStacking(Stacking stacking);
    QRegion inputRegion() const { return mShape; }

    // Shown through a layer surface instead of itself: the surface draws its frames through
    // renderInto and hands it the pointer and keys.
    void showThrough(LayerSurface* surface) { mLayer = surface; }
    // Paints the form into the image (at the image's pixel ratio) and takes its shape from it.
    void renderInto(QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class LayerSurface;
    void applyFlags(Qt::WindowFlags flags);
    // Paints the form's widgets; the outline of each new picture copy is worked out while the
    // painting goes on.
    void paintForm(QPainter& painter, std::vector<PaintContext::PaintedPicture>& painted);
    void paintList(QPainter& painter, const WidgetList& list, QPointF origin,
                   std::vector<PaintContext::PaintedPicture>& painted,
                   const PaintContext::CopyReady& copyReady);
    // Whether the window's alpha shows on the screen (a layer surface, or X with a compositor).
    bool composited();
    // The alpha a pixel needs above it to be part of the window's outline.
    int outlineThreshold();
    void updateShape(const std::vector<PaintContext::PaintedPicture>& painted, int threshold);
    void applyShape();
    // The widget under a point of the window, with its rectangle; null when none.
    std::shared_ptr<WidgetObject> widgetAt(QPointF pos, QRectF* rect) const;

    ShapedForm* mForm;
    QPointer<LayerSurface> mLayer;
    bool mSkipTaskbar = true;
    QRegion mShape;
    bool mShapeApplied = false;
    // Whether the applied shape was made for a composited window, which carries only the input
    // shape, or for one without, which carries only the bounding shape; unknown for a native
    // window that may be new or keep shapes of either kind.
    std::optional<bool> mShapedComposited;
    PictureOutlines mOutlines;
    // Asked at the start of each paint, answered for the whole paint.
    x11::CompositingQuery mCompositing;
    WheelLines mWheel;
};
