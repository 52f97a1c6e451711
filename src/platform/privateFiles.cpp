#include "platform/privateFiles.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kPrivateFolder = S_IRWXU;
constexpr mode_t kPrivateFile = S_IRUSR | S_IWUSR;

bool isFolder(const QByteArray& name)
{
    struct stat info;
    return ::stat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

bool makePrivateFolder(const QString& path)
{
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    const QByteArray name = QFile::encodeName(absolute);
    if (isFolder(name)) return true;
    const qsizetype slash = absolute.lastIndexOf(QLatin1Char('/'));
    if (slash > 0 && !makePrivateFolder(absolute.left(slash))) return false;
    if (::mkdir(name.constData(), kPrivateFolder) != 0)
        return errno == EEXIST && isFolder(name); // another copy made it meanwhile
    // The umask took its bits from the mode asked for; a mask that took the owner's leaves a
    // folder even its owner cannot use.
    return ::chmod(name.constData(), kPrivateFolder) == 0;
}

int createPrivateFile(const QByteArray& name, int flags)
{
    const int fd = ::open(name.constData(), flags | O_CREAT | O_EXCL | O_NOCTTY, kPrivateFile);
    if (fd < 0) return -1;
    if (::fchmod(fd, kPrivateFile) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(name.constData());
        errno = error;
        return -1;
    }
    return fd;
}
