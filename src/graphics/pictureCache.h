#pragma once
// The shared picture store: pictures decoded once at their own size and kept under a key, with
// one scaled copy per picture for the size it is currently drawn at.

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>

class PictureCache {
public:
    enum class AddResult { Added, Missing, Undecodable };
    // A picture shown only on request need not take memory and start-up time until then: its
    // header is checked when it is added, its pixels decoded when first drawn.
    enum class Decode { Now, WhenFirstDrawn };

    // Loads a picture file (path in the system's form) under the key. The same unchanged file
    // under the same key is not decoded again (a reload adds the pictures once more).
    AddResult add(const QString& key, const QString& path, Decode decode = Decode::Now);
    bool contains(const QString& key) const { return mPictures.contains(key); }
    QSize size(const QString& key) const;

    // The picture scaled to exactly `devicePixels`, smoothly, marked for the screen's device
    // pixel ratio; kept until another size is asked. A null image when the key is unknown.
    const QImage& scaledCopy(const QString& key, QSize devicePixels, qreal ratio = 1.0);

private:
    struct Entry {
        QImage original; // null until decoded
        QSize size;
        QImage scaled;
        QString path;
        QDateTime modified;
        qint64 bytes = 0;
    };
    static bool decode(Entry& entry);

    QHash<QString, Entry> mPictures;
};
