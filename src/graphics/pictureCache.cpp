#include "graphics/pictureCache.h"

#include "platform/systemPath.h"

#include <QFileInfo>
#include <QImageReader>

PictureCache::AddResult PictureCache::add(const QString& key, const QString& path, Decode decode)
{
    const QString native = nativePath(path);
    const QFileInfo file(native);
    if (!file.isFile()) return AddResult::Missing;
    const auto known = mPictures.constFind(key);
    if (known != mPictures.constEnd() && known->path == native &&
        known->modified == file.lastModified() && known->bytes == file.size())
        return AddResult::Added;
    Entry entry{QImage(), QSize(), QImage(), native, file.lastModified(), file.size()};
    if (decode == Decode::Now) {
        if (!PictureCache::decode(entry)) return AddResult::Undecodable;
    } else {
        QImageReader reader(native);
        entry.size = reader.size();
        if (!reader.canRead() || entry.size.isEmpty()) return AddResult::Undecodable;
    }
    mPictures.insert(key, std::move(entry));
    return AddResult::Added;
}

bool PictureCache::decode(Entry& entry)
{
    QImageReader reader(entry.path);
    QImage image = reader.read();
    if (image.isNull()) return false;
    // Premultiplied pixels are what the painter blends fastest.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    entry.size = image.size();
    entry.original = std::move(image);
    return true;
}

QSize PictureCache::size(const QString& key) const
{
    const auto it = mPictures.constFind(key);
    return it == mPictures.constEnd() ? QSize() : it->size;
}

const QImage& PictureCache::scaledCopy(const QString& key, QSize devicePixels, qreal ratio)
{
    static const QImage none;
    const auto it = mPictures.find(key);
    if (it == mPictures.end() || devicePixels.isEmpty()) return none;
    Entry& entry = *it;
    // A body that fails to decode after a good header draws nothing, as a missing picture does.
    if (entry.original.isNull() && !decode(entry)) return none;
    QImage& copy = devicePixels == entry.original.size() ? entry.original : entry.scaled;
    if (copy.size() != devicePixels) {
        copy = QImage(); // free the old copy before making the new one
        copy = entry.original.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Only when it changes: marking a shared image copies its pixels.
    if (copy.devicePixelRatio() != ratio) copy.setDevicePixelRatio(ratio);
    return copy;
}
