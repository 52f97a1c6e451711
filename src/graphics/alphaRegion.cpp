#include "graphics/alphaRegion.h"

#include <QVector>

QRegion alphaRegion(const QImage& image, int threshold)
{
    if (image.isNull()) return {};
    const QImage pixels = image.hasAlphaChannel()
                              ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              : QImage();
    if (pixels.isNull()) return QRegion(image.rect());

    // Runs of showing pixels, row by row; rows with the same runs as the row above extend its
    // rectangles, which keeps a round picture to a few hundred rectangles.
    QVector<QRect> rects;
    QVector<QPair<int, int>> previousRuns, runs;
    QVector<int> openRects; // indexes into rects for previousRuns
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        runs.clear();
        for (int x = 0; x < pixels.width();) {
            while (x < pixels.width() && qAlpha(line[x]) <= threshold) ++x;
            const int start = x;
            while (x < pixels.width() && qAlpha(line[x]) > threshold) ++x;
            if (x > start) runs.append({start, x - start});
        }
        if (runs == previousRuns && !runs.isEmpty()) {
            for (int index : openRects) rects[index].setBottom(y);
            continue;
        }
        openRects.clear();
        for (const auto& run : runs) {
            openRects.append(rects.size());
            rects.append(QRect(run.first, y, run.second, 1));
        }
        previousRuns = runs;
    }
    QRegion region;
    region.setRects(rects.constData(), int(rects.size()));
    return region;
}
