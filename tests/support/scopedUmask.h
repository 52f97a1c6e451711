#pragma once
// A process umask for one test, the one before it restored on every way out.

#include <QByteArray>

#include <sys/stat.h>

class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : mBefore(::umask(mask)) {}
    ~ScopedUmask() { ::umask(mBefore); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t mBefore;
};

// The permission bits of whatever is at the path, a link itself included; -1 when nothing is.
inline int modeAt(const QByteArray& path)
{
    struct stat info;
    return ::lstat(path.constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}
