#include "graphics/alphaRegion.h"

#include <QVector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// In premultiplied ARGB32 the alpha is the top byte, so a pixel shows exactly when its whole
// 32-bit value is at least `bound` (the lowest value with an alpha above the threshold).
inline bool shows(quint32 pixel, quint32 bound)
{
    return pixel >= bound;
}

// The first x from `x` on, before `width`, whose pixel shows (`wanted` true) or does not; `width`
// when there is none. Sixteen pixels are looked at at a time where the processor allows it (their
// alphas packed into one register and compared at once): a picture is mostly long runs of clear
// or showing pixels.
int firstWhere(const quint32* line, int x, int width, quint32 bound, bool wanted)
{
#ifdef __SSE2__
    // Showing: alpha at least bound >> 24, that is max(alpha, least) == alpha.
    const __m128i least = _mm_set1_epi8(char(bound >> 24));
    const auto alphas = [line](int at) {
        const auto* pixels = reinterpret_cast<const __m128i*>(line + at);
        const __m128i a = _mm_srli_epi32(_mm_loadu_si128(pixels), 24);
        const __m128i b = _mm_srli_epi32(_mm_loadu_si128(pixels + 1), 24);
        const __m128i c = _mm_srli_epi32(_mm_loadu_si128(pixels + 2), 24);
        const __m128i d = _mm_srli_epi32(_mm_loadu_si128(pixels + 3), 24);
        return _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
    };
    for (; x + 16 <= width; x += 16) {
        const __m128i alpha = alphas(x);
        int showing = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(alpha, least), alpha));
        if (!wanted) showing ^= 0xFFFF;
        if (showing) return x + __builtin_ctz(unsigned(showing));
    }
#endif
    for (; x < width; ++x)
        if (shows(line[x], bound) == wanted) return x;
    return width;
}

} // namespace

QRegion alphaRegion(const QImage& image, int threshold)
{
    if (image.isNull()) return {};
    if (!image.hasAlphaChannel()) return QRegion(image.rect());
    // A copy only for pixels of another format: the painter's pictures are premultiplied already.
    const QImage pixels = image.format() == QImage::Format_ARGB32_Premultiplied
                              ? image
                              : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (pixels.isNull()) return QRegion(image.rect());
    if (threshold >= 255) return {};
    const quint32 bound = quint32(qMax(threshold, 0) + 1) << 24;
    const int width = pixels.width();
    const int height = pixels.height();

    // Runs of showing pixels, row by row; rows with the same runs as the row above extend its
    // rectangles, which keeps a round picture to a few hundred rectangles.
    QVector<QRect> rects;
    QVector<QPair<int, int>> previousRuns, runs;
    QVector<int> openRects; // indexes into rects for previousRuns
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const quint32*>(pixels.constScanLine(y));
        runs.clear();
        for (int x = firstWhere(line, 0, width, bound, true); x < width;) {
            const int end = firstWhere(line, x, width, bound, false);
            runs.append({x, end - x});
            x = end < width ? firstWhere(line, end, width, bound, true) : width;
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
        previousRuns.swap(runs);
    }
    QRegion region;
    region.setRects(rects.constData(), int(rects.size()));
    return region;
}
