#pragma once
// A picture kept ready to draw: one scaled copy of a picture file, stored in a file of its own
// together with what it was made from, so a later start can draw it without decoding or scaling
// the picture. A copy that does not match the picture file exactly is never used.

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// The picture file a ready copy was made from, as it was then.
struct ReadySource {
    QString path; // in the system's form
    qint64 bytes = 0;
    qint64 modifiedMs = 0; // milliseconds since the epoch
    QSize size;            // the picture's own size

    bool operator==(const ReadySource&) const = default;
};

// What a ready copy file says of itself.
struct ReadyHeader {
    ReadySource source;
    QSize pixels; // the copy's size in device pixels
};

// The header of a ready copy file; none when there is no such file or it is not one.
std::optional<ReadyHeader> readReadyHeader(const QString& file);

// The copy, premultiplied, when the file holds one made from `source` at exactly `pixels`, whole
// and unchanged since it was written; otherwise a null image.
QImage readReadyPicture(const QString& file, const ReadySource& source, QSize pixels);

// Stores the copy in place of the file, whole or not at all; false when it could not.
bool writeReadyPicture(const QString& file, const ReadySource& source, const QImage& copy);
