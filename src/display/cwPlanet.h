#pragma once
// The image widget: draws the planet at its zoom and opacity, resizes on Ctrl + wheel and asks
// for the context menu on a right click.

#include "graphics/widgetSurface.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>

class cwPlanet : public WidgetObject, public WidgetEvents {
public:
    cwPlanet();

    WidgetSurface& widget() override { return *W; }
    WidgetList& widgets() { return W->widgets(); }

    double Zoom() const { return mZoom; }
    void setZoom(double zoom);
    const QString& ZoomDirection() const { return mZoomDirection; }
    void setZoomDirection(const QString& direction);
    double opacity() const { return mOpacity; }
    void setOpacity(double opacity);
    bool Locked() const { return mLocked; }
    void setLocked(bool locked);
    bool Hidden() const { return mHidden; }
    void setHidden(bool hidden);

    // The middle of the picture as drawn at the present zoom, in the widget's coordinates.
    QPointF pictureCentre() const;
    // The square the picture is drawn in at the present zoom, in the widget's coordinates.
    QRectF pictureArea() const;
    // Fits the form's window to the picture as drawn at the present zoom; the form keeps its
    // place, so the picture's corner stays where the zoom puts it.
    void fitWindow();

    void W_MouseWheel(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int rotation,
                      int lineOffset, float xAbs, float yAbs) override;
    void W_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x,
                     float y) override;
    void W_Paint(PaintContext& cc, float xAbs, float yAbs, float dxAligned,
                 float dyAligned) override;

    // The picture's design square and its corner, in design units.
    static constexpr double kDesignSize = 570.0;

private:
    void Draw(PaintContext& cc, double opacity);

    qint16 mImageLeft = 15;
    qint16 mImageTop = 27;
    double mZoom = 0.1;
    QString mZoomDirection;
    bool mLocked = false;
    bool mHidden = false;
    double mOpacity = 0.0;
    std::unique_ptr<WidgetSurface> W;
};

// Puts the About picture and the planet picture into the shared image list. The planet picture
// comes from its ready copy in the user's cache folder when that was made from this very file at
// the size drawn, so the first frame needs no decoding or scaling.
void addImagesToImageList();

// Keeps the planet picture, as last drawn, ready in the cache folder for the next start; writes
// only when the size drawn is not the one kept there already.
void keepPlanetPictureReady();
