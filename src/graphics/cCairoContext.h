#pragma once
// The drawing context handed to a widget's paint event: scaling, pictures from the image list
// with alpha, and text in a box. It also notes where pictures landed, so the form can let the
// pointer through everywhere else.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <vector>

class cImageList;

class cCairoContext {
public:
    // What one picture draw put on the form, in device pixels.
    struct PaintedPicture {
        QImage image; // the copy that was drawn, at its drawn size
        QPoint devicePos;
        qreal alpha;
    };

    cCairoContext(QPainter& painter, cImageList& images, std::vector<PaintedPicture>& painted);

    void ScaleDrawings(double sx, double sy);

    // Draws a picture of the image list with its top-left corner at (x, y); width and height 0
    // mean the picture's own size. filter 1 smooths; alpha 0 (nothing) to 1 (opaque).
    void RenderSurfaceContent(const QString& key, double x, double y, double width, double height,
                              int filter, double alpha);

    // Text in the box (x, y, width, height). hAlign: 0 left, 1 centre, 2 right; vAlign likewise
    // for top, middle, bottom. Nothing outside the box is drawn.
    void DrawText(double x, double y, double width, double height, const QString& text,
                  bool singleLine, int hAlign, int vAlign, double alpha);

    void setFont(const QString& name, float pointSize, bool bold, bool italic);

private:
    QPainter& mPainter;
    cImageList& mImages;
    std::vector<PaintedPicture>& mPainted;
    QColor mTextColour = Qt::white;
};
