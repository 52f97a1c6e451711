#include "graphics/pictureOutlines.h"

#include "graphics/alphaRegion.h"

namespace {

constexpr std::size_t kKept = 8;

// A copy's pixels never change under its cache key (changing them detaches the image and gives
// it a new key), so the key and the threshold name one region.
qint64 keyOf(const QImage& copy, int threshold)
{
    return copy.cacheKey() ^ (qint64(threshold) << 56);
}

} // namespace

PictureOutlines::PictureOutlines()
{
    // One region at a time is enough: the thread only has to keep pace with the painting.
    mWorkers.setMaxThreadCount(1);
}

PictureOutlines::~PictureOutlines()
{
    mWorkers.waitForDone();
}

PictureOutlines::Outline& PictureOutlines::slot(qint64 key)
{
    if (mOutlines.size() > kKept) mOutlines.clear();
    return mOutlines[key];
}

void PictureOutlines::prepare(const QImage& copy, int threshold)
{
    const qint64 key = keyOf(copy, threshold);
    if (copy.isNull() || mOutlines.contains(key)) return;
    auto work = std::make_shared<Work>(copy, threshold);
    Outline& outline = slot(key);
    outline.pending = work;
    outline.result = work->done.get_future();
    mWorkers.start([work] {
        if (work->claim()) work->done.set_value(alphaRegion(work->copy, work->threshold));
    });
}

QRegion PictureOutlines::region(const QImage& copy, int threshold)
{
    const qint64 key = keyOf(copy, threshold);
    const auto known = mOutlines.find(key);
    if (known == mOutlines.end()) return slot(key).region = alphaRegion(copy, threshold);
    Outline& outline = known->second;
    if (outline.pending) {
        outline.region =
            outline.pending->claim() ? alphaRegion(copy, threshold) : outline.result.get();
        outline.pending.reset();
        outline.result = {};
    }
    return outline.region;
}
