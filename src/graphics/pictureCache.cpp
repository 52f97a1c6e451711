#include "graphics/pictureCache.h"

#include "platform/regularFile.h"
#include "platform/systemPath.h"

#include <QFile>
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
    Entry entry{QImage(), QSize(), QImage(), native, file.lastModified(), file.size(), {}, {}};
    if (decode == Decode::Now) {
        // A ready copy made from this very file vouches for it: it was decoded then.
        const std::optional<ReadyHeader> ready =
            mReadyFolder.isEmpty() ? std::nullopt : readReadyHeader(readyFile(key));
        if (ready && ready->source.path == native && ready->source.bytes == entry.bytes &&
            ready->source.modifiedMs == entry.modified.toMSecsSinceEpoch()) {
            entry.size = ready->source.size;
            entry.readyPixels = ready->pixels;
        } else if (!PictureCache::decode(entry)) {
            return AddResult::Undecodable;
        }
    } else {
        // Only a regular file, opened without blocking, is handed to the reader: a FIFO would
        // hold it for ever, a device feed it without end.
        QFile opened(native);
        if (!openRegularFile(opened)) return AddResult::Undecodable;
        QImageReader reader(&opened);
        entry.size = reader.size();
        if (!reader.canRead() || entry.size.isEmpty()) return AddResult::Undecodable;
    }
    mPictures.insert(key, std::move(entry));
    return AddResult::Added;
}

bool PictureCache::decode(Entry& entry)
{
    QFile opened(entry.path);
    if (!openRegularFile(opened)) return false;
    QImageReader reader(&opened);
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

QString PictureCache::readyFile(const QString& key) const
{
    QString name = key;
    for (QChar& c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-')) c = QLatin1Char('_');
    return mReadyFolder + QLatin1Char('/') + name + QStringLiteral(".ready");
}

ReadySource PictureCache::sourceOf(const Entry& entry)
{
    return {entry.path, entry.bytes, entry.modified.toMSecsSinceEpoch(), entry.size};
}

const QImage& PictureCache::scaledCopy(const QString& key, QSize devicePixels, qreal ratio)
{
    static const QImage none;
    const auto it = mPictures.find(key);
    if (it == mPictures.end() || devicePixels.isEmpty()) return none;
    Entry& entry = *it;
    if (entry.original.isNull() && entry.scaled.size() != devicePixels) {
        // Not decoded yet: the ready copy, when it is of this size and whole; read once.
        if (!entry.readyPixels.isEmpty() && entry.readyPixels == devicePixels) {
            entry.scaled = readReadyPicture(readyFile(key), sourceOf(entry), devicePixels);
            // A copy that cannot be used is made again once the picture is drawn.
            if (entry.scaled.isNull()) entry.readyPixels = QSize();
        }
        // A body that fails to decode after a good header draws nothing, as a missing picture
        // does.
        if (entry.scaled.size() != devicePixels && !decode(entry)) return none;
    }
    QImage& copy = devicePixels == entry.original.size() ? entry.original : entry.scaled;
    if (copy.size() != devicePixels) {
        copy = QImage(); // free the old copy before making the new one
        copy = entry.original.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Only when it changes: marking a shared image copies its pixels.
    if (copy.devicePixelRatio() != ratio) copy.setDevicePixelRatio(ratio);
    entry.lastDrawn = devicePixels;
    return copy;
}

void PictureCache::keepReady(const QString& key)
{
    const auto it = mPictures.find(key);
    if (mReadyFolder.isEmpty() || it == mPictures.end()) return;
    Entry& entry = *it;
    if (entry.lastDrawn.isEmpty() || entry.lastDrawn == entry.readyPixels) return;
    const QImage& drawn = entry.lastDrawn == entry.original.size() ? entry.original : entry.scaled;
    if (drawn.size() != entry.lastDrawn) return;
    if (writeReadyPicture(readyFile(key), sourceOf(entry), drawn))
        entry.readyPixels = entry.lastDrawn;
}
