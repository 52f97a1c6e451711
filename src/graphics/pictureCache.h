#pragma once
// The shared picture store: pictures decoded once at their own size and kept under a key, with
// one scaled copy per picture for the size it is currently drawn at. Given a folder, it keeps
// that copy ready there between runs, so a start at the same size draws without decoding.

#include "graphics/readyPicture.h"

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

    // Where ready copies are kept (a folder in the system's form); empty text keeps none.
    void setReadyFolder(const QString& folder) { mReadyFolder = folder; }

    // Loads a picture file (path in the system's form) under the key. The same unchanged file
    // under the same key is not decoded again (a reload adds the pictures once more). A picture
    // to decode now whose ready copy was made from this very file is decoded only when a size
    // other than the copy's is drawn.
    AddResult add(const QString& key, const QString& path, Decode decode = Decode::Now);
    bool contains(const QString& key) const { return mPictures.contains(key); }
    QSize size(const QString& key) const;

    // The picture scaled to exactly `devicePixels`, smoothly, marked for the screen's device
    // pixel ratio; kept until another size is asked. A null image when the key is unknown.
    const QImage& scaledCopy(const QString& key, QSize devicePixels, qreal ratio = 1.0);

    // Keeps the copy drawn last ready in the folder for the next start, unless the ready copy
    // there is that one already. Writes a file: call it once the picture is on the screen.
    void keepReady(const QString& key);

private:
    struct Entry {
        QImage original; // null until decoded
        QSize size;
        QImage scaled;
        QString path;
        QDateTime modified;
        qint64 bytes = 0;
        QSize readyPixels; // the size of this picture's ready copy in the folder; empty: none
        QSize lastDrawn;
    };
    static bool decode(Entry& entry);
    QString readyFile(const QString& key) const;
    static ReadySource sourceOf(const Entry& entry);

    QHash<QString, Entry> mPictures;
    QString mReadyFolder;
};
