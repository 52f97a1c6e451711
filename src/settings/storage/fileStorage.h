#pragma once
// The settings file on disk. Only a regular file is ever opened for its content, and only whole
// reads count: a FIFO would block the program, a device could feed it forever, and a read cut
// short by an error is no basis for writing the file again. A new text replaces the old one only
// once it is complete on the medium, so a full disk or a failing write leaves the old file whole.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

// What tells one version of the file from the next without reading it. Our own writes always
// give a new inode; size and times with nanoseconds catch edits made in place.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;
    qint64 changedSeconds = 0;
    qint64 changedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

enum class FileKind {
    Missing,    // nothing at the path
    Regular,    // a regular file (or a link to one)
    NotRegular, // a FIFO, device, socket, folder or a link to nothing: its content is never read
    Unreadable, // a regular file that could not be read whole, or one too large to be settings
};

struct FileContent {
    FileKind kind = FileKind::Missing;
    QByteArray bytes; // the whole file, for Regular
    FileStamp stamp;  // of the file opened, for Regular and for a regular file found Unreadable
    // Why it is not Regular: the system's error number (EISDIR for a folder, EFBIG for a file too
    // large to be settings); 0 for Missing and for a non-regular entry that is no folder.
    int error = 0;
};

// Settings take a few kilobytes; a larger file is something else and would only cost memory.
constexpr qint64 kMaxSettingsFileBytes = 16 * 1024 * 1024;

// The file's whole content; never blocks on a FIFO or a device.
FileContent readSettingsBytes(const QString& path);

// What is at the path now, without opening it, and the stamp of a regular file.
FileKind probeSettingsFile(const QString& path, FileStamp* stamp);

// Puts `bytes` in place of the file's content through a temporary file beside it that is written
// whole and synced before it is renamed over the old one. A link is followed: its target gets the
// new text and the link stays. On any failure the old file is untouched, the temporary file is
// gone and false is returned, with the system's error number in `error` when one is given. A file
// that already holds exactly these bytes is left alone (no temporary file, no sync, no rename: its
// inode and times stay) and true is returned.
bool replaceSettingsBytes(const QString& path, QByteArrayView bytes, int* error = nullptr);
