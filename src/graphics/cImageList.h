#pragma once
// The shared picture store: pictures decoded once at their own size and kept under a key, with
// one scaled copy per picture for the size it is currently drawn at.

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>

class cImageList {
public:
    // Loads a picture file (path in the system's form) under the key; raises error 53 when the
    // file is missing and 380 when it cannot be decoded. The same unchanged file under the same
    // key is not decoded again (a reload adds the pictures once more).
    void AddImage(const QString& key, const QString& path);
    bool Exists(const QString& key) const { return mImages.contains(key); }
    QSize size(const QString& key) const;

    // The picture scaled to exactly `devicePixels`, smoothly, marked for the screen's device
    // pixel ratio; kept until another size is asked. A null image when the key is unknown.
    const QImage& scaledCopy(const QString& key, QSize devicePixels, qreal ratio = 1.0);

private:
    struct Entry {
        QImage original;
        QImage scaled;
        QString path;
        QDateTime modified;
        qint64 bytes = 0;
    };
    QHash<QString, Entry> mImages;
};
