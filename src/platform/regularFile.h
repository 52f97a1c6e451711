#pragma once
// Files that a user, another program or a package can put in place are read only when they are
// regular files. A FIFO, a device or a folder at such a path is treated as missing or damaged:
// opening a FIFO for reading blocks until a writer comes, and a device may never end. The open
// itself never blocks, and the check is made on what was opened, so nothing swapped in between a
// look and the open gets through.

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/stat.h>

class QFile;

enum class RegularOpenFault {
    None,       // opened: a regular file
    Missing,    // nothing there (or a parent is no folder)
    NotRegular, // a FIFO, device, socket, folder or link loop
    Unreadable, // there, but the open or the look at it failed
};

// An open regular file's descriptor, closed on every way out unless taken.
class RegularFile {
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const { return mFd >= 0; }
    int descriptor() const { return mFd; }
    // Hands the descriptor over; the caller closes it.
    int take();

    RegularOpenFault fault = RegularOpenFault::Missing;
    // errno of what failed; EISDIR for a folder, 0 for other files that are not regular.
    int error = 0;
    // What fstat told of the file opened.
    struct stat info {};

private:
    friend RegularFile openRegularFile(const QByteArray& name);
    int mFd = -1;
};

// Opens `name` read-only without blocking and without making a terminal the controlling one,
// and keeps it only when it is a regular file.
RegularFile openRegularFile(const QByteArray& name);

// Opens `file`'s path the same way and hands the descriptor to it (closed with it); false when
// the path holds no regular file that can be read.
bool openRegularFile(QFile& file);

// The largest picture or text of the program's content read whole: theirs are far smaller, and a
// larger file in their place would only cost memory.
constexpr qint64 kMaxContentFileBytes = qint64(64) * 1024 * 1024;

// A regular file's bytes, read whole; none when it is missing, not a regular file, unreadable or
// longer than `maxBytes`.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes);

// Whether `path` can be opened now as a regular file to read: for handing a path to a reader that
// opens it itself (and would block on a FIFO).
bool isReadableRegularFile(const QString& path);

// Whether something other than a regular file is at `path`, links followed: a FIFO, a device, a
// folder, a link loop or a link to nothing (as the settings writer sees them). A writer that
// replaces files through links is kept from such a place, so a link to a device (an entry turned
// off with a link to /dev/null) is never replaced by a file.
bool holdsNonRegularFile(const QString& path);
