#pragma once
// The drawing context handed to a widget's paint event: scaling, pictures from the picture cache
// with alpha, and text in a box. It also notes where pictures landed, so the form can let the
// pointer through everywhere else.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <functional>
#include <vector>

class PictureCache;

class PaintContext {
public:
    // What one picture draw put on the form, in device pixels.
    struct PaintedPicture {
        QImage image; // the copy that was drawn, at its drawn size
        QPoint devicePos;
        qreal alpha;
    };

    // Told of each picture copy just before it is drawn, so that work on the copy can run
    // while it is drawn.
    using CopyReady = std::function<void(const QImage& copy)>;

    PaintContext(QPainter& painter, PictureCache& pictures, std::vector<PaintedPicture>& painted,
                 CopyReady copyReady = {});

    void scale(double sx, double sy);

    // Draws a cached picture with its top-left corner at (x, y); width and height 0 mean the
    // picture's own size. `smooth` filters when scaling; alpha runs from 0 (nothing) to 1.
    void drawPicture(const QString& key, double x, double y, double width, double height,
                     bool smooth, double alpha);

    // Text in the box (x, y, width, height), placed by `alignment`; nothing outside the box is
    // drawn.
    void drawText(double x, double y, double width, double height, const QString& text,
                  bool singleLine, Qt::Alignment alignment, double alpha);

    void setFont(const QString& name, float pointSize, bool bold, bool italic);

private:
    QPainter& mPainter;
    PictureCache& mPictures;
    std::vector<PaintedPicture>& mPainted;
    CopyReady mCopyReady;
    QColor mTextColour = Qt::white;
};
