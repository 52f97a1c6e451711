#include "graphics/paintContext.h"

#include "graphics/pictureCache.h"

#include <QPaintDevice>

PaintContext::PaintContext(QPainter& painter, PictureCache& pictures,
                           std::vector<PaintedPicture>& painted, CopyReady copyReady)
    : mPainter(painter), mPictures(pictures), mPainted(painted), mCopyReady(std::move(copyReady))
{
}

void PaintContext::scale(double sx, double sy)
{
    mPainter.scale(sx, sy);
}

void PaintContext::drawPicture(const QString& key, double x, double y, double width, double height,
                               bool smooth, double alpha)
{
    if (!mPictures.contains(key) || alpha <= 0.0) return;
    const QSize own = mPictures.size(key);
    const QRectF target(x, y, width > 0 ? width : own.width(), height > 0 ? height : own.height());

    // Draw a copy made for the exact device size, one to one, so a 2x screen gets the full
    // resolution of the picture and no paint rescales the whole picture again.
    const qreal ratio = mPainter.device()->devicePixelRatioF();
    const QRectF device = mPainter.transform().mapRect(target);
    const QRect devicePixels(qRound(device.x() * ratio), qRound(device.y() * ratio),
                             qRound(device.width() * ratio), qRound(device.height() * ratio));
    if (devicePixels.isEmpty()) return;

    // Where the screen has more pixels for it than the picture, the same picture drawn at twice
    // the density stands in, when there is one: its text and lines stay sharp.
    const QString denser = key + QStringLiteral("@2x");
    const bool useDenser = devicePixels.width() > own.width() && mPictures.contains(denser);

    QImage picture;
    if (smooth) {
        picture = mPictures.scaledCopy(useDenser ? denser : key, devicePixels.size(), ratio);
    } else {
        picture = mPictures.scaledCopy(key, own).scaled(devicePixels.size());
        picture.setDevicePixelRatio(ratio);
    }

    if (mCopyReady) mCopyReady(picture);

    mPainter.save();
    mPainter.resetTransform();
    // The copy lands one to one on device pixels, where filtering has nothing to smooth; without
    // it the painter blends the copy in one direct pass instead of through its general texture
    // path, at the same pixels.
    mPainter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    mPainter.setOpacity(qBound(0.0, alpha, 1.0));
    mPainter.drawImage(QPointF(devicePixels.x() / ratio, devicePixels.y() / ratio), picture);
    mPainter.restore();

    mPainted.push_back({picture, devicePixels.topLeft(), alpha});
}

void PaintContext::drawText(double x, double y, double width, double height, const QString& text,
                            bool singleLine, Qt::Alignment alignment, double alpha)
{
    if (alpha <= 0.0 || text.isEmpty()) return;
    const int flags = int(alignment) | (singleLine ? Qt::TextSingleLine : Qt::TextWordWrap);
    mPainter.save();
    mPainter.setOpacity(qBound(0.0, alpha, 1.0));
    mPainter.setPen(mTextColour);
    mPainter.setClipRect(QRectF(x, y, width, height), Qt::IntersectClip);
    mPainter.drawText(QRectF(x, y, width, height), flags, text);
    mPainter.restore();
}

void PaintContext::setFont(const QString& name, float pointSize, bool bold, bool italic)
{
    QFont font(name);
    font.setPointSizeF(pointSize > 0 ? pointSize : 9.0);
    font.setBold(bold);
    font.setItalic(italic);
    mPainter.setFont(font);
}
