/*
 * Opens a path only when it names a regular file, says why not otherwise, and reads such files
 * whole under a size bound. RegularFile owns one descriptor: moves hand it on through take(), and
 * the destructor closes what it still holds. The other functions here build on openRegularFile,
 * except holdsNonRegularFile, which only looks with stat and lstat.
 */
#include "platform/regularFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

RegularFile::~RegularFile()
{
    if (mFd >= 0) ::close(mFd);
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : fault(other.fault), error(other.error), info(other.info), mFd(other.take())
{
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept
{
    if (this != &other) {
        if (mFd >= 0) ::close(mFd);
        fault = other.fault;
        error = other.error;
        info = other.info;
        mFd = other.take();
    }
    return *this;
}

int RegularFile::take()
{
    const int fd = mFd;
    mFd = -1;
    return fd;
}

RegularFile openRegularFile(const QByteArray& name)
{
    RegularFile file;
    // Non-blocking: a FIFO's open returns at once instead of waiting for a writer, and the look
    // below turns it away.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int why = errno;
        if (why == ENOENT || why == ENOTDIR) {
            file.fault = RegularOpenFault::Missing;
        } else {
            // A link loop or ENXIO is classed as not regular; a missing path, or a non-folder
            // within it, is Missing with error untouched.
            file.fault = why == ELOOP || why == ENXIO ? RegularOpenFault::NotRegular
                                                      : RegularOpenFault::Unreadable;
            file.error = why;
        }
        return file;
    }
    file.mFd = fd;
    if (::fstat(fd, &file.info) != 0) {
        file.fault = RegularOpenFault::Unreadable;
        file.error = errno;
        ::close(file.take());
        return file;
    }
    if (!S_ISREG(file.info.st_mode)) {
        file.fault = RegularOpenFault::NotRegular;
        // Only a folder gets an error number, EISDIR; other kinds leave 0.
        file.error = S_ISDIR(file.info.st_mode) ? EISDIR : 0;
        ::close(file.take());
        return file;
    }
    file.fault = RegularOpenFault::None;
    return file;
}

bool openRegularFile(QFile& file)
{
    RegularFile opened = openRegularFile(QFile::encodeName(file.fileName()));
    if (!opened.isOpen()) return false;
    const int fd = opened.take();
    // With AutoCloseHandle the QFile now owns the descriptor; only when its open fails is it
    // closed here.
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
    ::close(fd);
    return false;
}

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes)
{
    const RegularFile file = openRegularFile(QFile::encodeName(path));
    if (!file.isOpen() || qint64(file.info.st_size) > maxBytes) return std::nullopt;
    // One byte past the bound tells a file that grew too large while it was read.
    const qsizetype limit = qsizetype(maxBytes) + 1;
    QByteArray bytes;
    bytes.resize(
        qBound<qsizetype>(qMin<qsizetype>(4096, limit), qsizetype(file.info.st_size) + 1, limit));
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            // Filling limit bytes means more than maxBytes were there, so the read fails;
            // otherwise the buffer doubles, capped at limit.
            if (got >= limit) return std::nullopt;
            bytes.resize(qMin(limit, got * 2));
        }
        const ssize_t n = ::read(file.descriptor(), bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        got += n;
    }
    bytes.resize(got);
    return bytes;
}

bool isReadableRegularFile(const QString& path)
{
    return openRegularFile(QFile::encodeName(path)).isOpen();
}

bool holdsNonRegularFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::stat(name.constData(), &info) == 0) return !S_ISREG(info.st_mode);
    if (errno == ELOOP) return true;
    // Other failures, such as permission denied, count as no non-regular file.
    if (errno != ENOENT && errno != ENOTDIR) return false;
    // A link whose target is missing is there all the same, and is no file to create through:
    // a write would make a file wherever it points.
    struct stat link;
    return ::lstat(name.constData(), &link) == 0;
}
