/*
 * Keeps decoded pictures under keys, each converted once to premultiplied ARGB32, with a single
 * scaled copy beside it. AddImage skips decoding when the key already holds the same path,
 * modification time and byte size. scaledCopy hands back the original itself when asked for its
 * own size; otherwise it rebuilds the scaled copy only when the requested size changes.
 */
#include "graphics/cImageList.h"

#include "app/errorReport.h"
#include "platform/systemPath.h"

#include <QFileInfo>
#include <QImageReader>

void cImageList::AddImage(const QString& key, const QString& path)
{
    const QString native = nativePath(path);
    const QFileInfo file(native);
    if (!file.isFile()) throw RuntimeError(Err::FileNotFound);
    const auto known = mImages.constFind(key);
    // A changed file or another path under the same key replaces the entry, dropping its scaled
    // copy.
    if (known != mImages.constEnd() && known->path == native &&
        known->modified == file.lastModified() && known->bytes == file.size())
        return;
    QImageReader reader(native);
    QImage image = reader.read();
    // A decoding failure raises before the store is touched, so an older entry under the key
    // stays.
    if (image.isNull()) throw RuntimeError(Err::InvalidPropertyValue);
    // Premultiplied pixels are what the painter blends fastest.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    mImages.insert(key, Entry{std::move(image), QImage(), native, file.lastModified(), file.size()});
}

QSize cImageList::size(const QString& key) const
{
    const auto it = mImages.constFind(key);
    return it == mImages.constEnd() ? QSize() : it->original.size();
}

const QImage& cImageList::scaledCopy(const QString& key, QSize devicePixels, qreal ratio)
{
    static const QImage none;
    const auto it = mImages.find(key);
    if (it == mImages.end() || devicePixels.isEmpty()) return none;
    Entry& entry = *it;
    // Asked for the picture's own size, the original itself is returned; its size always matches,
    // so it is never rescaled.
    QImage& copy = devicePixels == entry.original.size() ? entry.original : entry.scaled;
    if (copy.size() != devicePixels) {
        copy = QImage(); // free the old copy before making the new one
        copy = entry.original.scaled(devicePixels, Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation);
    }
    // Only when it changes: marking a shared image copies its pixels.
    if (copy.devicePixelRatio() != ratio) copy.setDevicePixelRatio(ratio);
    return copy;
}
