#include "settings/storage/fileStorage.h"

#include "platform/privateFiles.h"
#include "platform/regularFile.h"
#include "settings/storage/storageFaults.h"
#include "settings/storage/temporaryFiles.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileStamp stampOf(const struct stat& info)
{
    FileStamp stamp;
    stamp.device = quint64(info.st_dev);
    stamp.inode = quint64(info.st_ino);
    stamp.size = qint64(info.st_size);
    stamp.modifiedSeconds = qint64(info.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = qint64(info.st_mtim.tv_nsec);
    stamp.changedSeconds = qint64(info.st_ctim.tv_sec);
    stamp.changedNanoseconds = qint64(info.st_ctim.tv_nsec);
    return stamp;
}

FileKind probe(const QByteArray& name, FileStamp* stamp, int* error = nullptr)
{
    int ignored = 0;
    int& why = error ? *error : ignored;
    why = 0;
    struct stat info;
    if (::stat(name.constData(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            if (S_ISDIR(info.st_mode)) why = EISDIR;
            return FileKind::NotRegular;
        }
        if (stamp) *stamp = stampOf(info);
        return FileKind::Regular;
    }
    if (errno == ELOOP) {
        why = ELOOP;
        return FileKind::NotRegular;
    }
    if (errno != ENOENT && errno != ENOTDIR) {
        why = errno;
        return FileKind::Unreadable;
    }
    // A link whose target is missing is there all the same, and is no file to create through.
    struct stat link;
    return ::lstat(name.constData(), &link) == 0 ? FileKind::NotRegular : FileKind::Missing;
}

// Closes a descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : mFd(fd) {}
    ~Descriptor()
    {
        if (mFd >= 0) ::close(mFd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return mFd; }
    // Closes now and tells whether everything written reached the file system.
    bool close()
    {
        const int fd = mFd;
        mFd = -1;
        return ::close(fd) == 0;
    }

private:
    int mFd;
};

bool readAll(int fd, qint64 expectedSize, const QString& path, QByteArray& bytes)
{
    // One byte past the bound tells a file that grew too large while it was read.
    const qsizetype limit = qsizetype(kMaxSettingsFileBytes) + 1;
    bytes.resize(qBound<qsizetype>(4096, qsizetype(expectedSize) + 1, limit));
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got >= limit) {
                errno = EFBIG;
                return false;
            }
            bytes.resize(qMin(limit, got * 2));
        }
        if (const int fault = injectedFault(StorageStep::Read, path)) {
            errno = fault;
            return false;
        }
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        got += n;
    }
    bytes.resize(got);
    return true;
}

bool writeAll(int fd, QByteArrayView bytes, const QString& path)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const size_t wanted = size_t(qMin<qsizetype>(bytes.size() - done, 1 << 30));
        if (const int fault = injectedFault(StorageStep::Write, path)) {
            // A full disk takes part of a write before it refuses the rest.
            const ssize_t partial = ::write(fd, bytes.data() + done, wanted / 2);
            (void)partial;
            errno = fault;
            return false;
        }
        const ssize_t n = ::write(fd, bytes.data() + done, wanted);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

// The file a write replaces: a link's final target, so the link itself stays as it is.
bool writeTarget(const QByteArray& name, QByteArray& target)
{
    struct stat link;
    if (::lstat(name.constData(), &link) != 0 || !S_ISLNK(link.st_mode)) {
        target = name;
        return true;
    }
    char* resolved = ::realpath(name.constData(), nullptr);
    if (!resolved) return false;
    target = resolved;
    std::free(resolved);
    return true;
}

// Whether the regular file `name`, described by `info`, already holds exactly `bytes`. Any doubt
// (it cannot be opened or read whole) answers no, and the write goes ahead as it would have.
bool holdsAlready(const QByteArray& name, const struct stat& info, QByteArrayView bytes,
                  const QString& path)
{
    if (qint64(info.st_size) != qint64(bytes.size())) return false;
    RegularFile opened = openRegularFile(name);
    const Descriptor fd(opened.take());
    if (fd.get() < 0 || opened.info.st_ino != info.st_ino || opened.info.st_dev != info.st_dev)
        return false;
    QByteArray current;
    return readAll(fd.get(), qint64(opened.info.st_size), path, current) && current == bytes;
}

} // namespace

FileKind probeSettingsFile(const QString& path, FileStamp* stamp)
{
    return probe(QFile::encodeName(path), stamp);
}

FileContent readSettingsBytes(const QString& path)
{
    FileContent content;
    const QByteArray name = QFile::encodeName(path);
    // Looked at before it is opened, so a device is never even opened.
    content.kind = probe(name, nullptr, &content.error);
    if (content.kind != FileKind::Regular) return content;

    if (const int fault = injectedFault(StorageStep::OpenForRead, path)) {
        const bool missing = fault == ENOENT || fault == ENOTDIR;
        content.kind = missing ? FileKind::Missing : FileKind::Unreadable;
        content.error = missing ? 0 : fault;
        return content;
    }
    // Should a FIFO have taken the file's place since the look, the open still returns at once
    // and turns it away.
    RegularFile opened = openRegularFile(name);
    content.error = opened.error;
    switch (opened.fault) {
    case RegularOpenFault::None: break;
    case RegularOpenFault::Missing: content.kind = FileKind::Missing; return content;
    case RegularOpenFault::NotRegular: content.kind = FileKind::NotRegular; return content;
    case RegularOpenFault::Unreadable: content.kind = FileKind::Unreadable; return content;
    }
    const Descriptor fd(opened.take());
    const struct stat& info = opened.info;
    content.stamp = stampOf(info);
    if (qint64(info.st_size) > kMaxSettingsFileBytes) {
        content.kind = FileKind::Unreadable;
        content.error = EFBIG;
    } else if (!readAll(fd.get(), qint64(info.st_size), path, content.bytes)) {
        content.kind = FileKind::Unreadable;
        content.error = errno;
        content.bytes.clear();
    }
    return content;
}

bool replaceSettingsBytes(const QString& path, QByteArrayView bytes, int* error)
{
    int ignored = 0;
    int& why = error ? *error : ignored;
    why = 0;
    QByteArray target;
    if (!writeTarget(QFile::encodeName(path), target)) {
        why = errno;
        return false;
    }

    // The new file takes the old one's permissions; a new one is the user's alone.
    struct stat old;
    const bool replacing = ::stat(target.constData(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        why = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    // Timers and Save write keys whose values mostly have not changed; rewriting the same text
    // would still cost a sync to the medium each time and wake every watcher of the file.
    if (replacing && holdsAlready(target, old, bytes, path)) return true;

    QByteArray temp;
    int fault = 0;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = temporaryNameFor(target);
        fault = injectedFault(StorageStep::CreateTemp, path);
        if (fault) break;
        fd = createPrivateFile(temp, O_WRONLY | O_CLOEXEC);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        why = fault ? fault : errno;
        return false;
    }

    Descriptor file(fd);
    // The first failing step's error number, before the clean-up can change errno.
    const auto failed = [&why](int number) {
        if (why == 0) why = number ? number : EIO;
        return false;
    };
    bool written = (!replacing || ::fchmod(fd, old.st_mode & 07777) == 0 || failed(errno)) &&
                   (writeAll(fd, bytes, path) || failed(errno));
    if (written) {
        fault = injectedFault(StorageStep::Sync, path);
        written = fault ? failed(fault) : ::fsync(fd) == 0 || failed(errno);
    }
    if (written) {
        // What the file system holds now is what goes in place, so its size must be the text's.
        struct stat synced;
        written = (::fstat(fd, &synced) == 0 || failed(errno)) &&
                  (qint64(synced.st_size) == qint64(bytes.size()) || failed(EIO));
    }
    if (written) {
        fault = injectedFault(StorageStep::Close, path);
        // Some file systems report a failed write only when the file is closed.
        const bool closed = file.close();
        written = fault ? failed(fault) : closed || failed(errno);
    }
    if (written) {
        fault = injectedFault(StorageStep::Rename, path);
        written = fault ? failed(fault)
                        : ::rename(temp.constData(), target.constData()) == 0 || failed(errno);
    }
    // The folder is not synced after the rename: a power cut may then bring back the old file,
    // but whole, and a sync of the folder would cost every write another journal commit.
    if (!written) ::unlink(temp.constData());
    return written;
}
