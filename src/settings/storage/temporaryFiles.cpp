#include "settings/storage/temporaryFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kTemporaryMark = QByteArrayLiteral(".new-");
constexpr int kRandomBase = 36;
// The longest a 32-bit number is in base 36.
constexpr qsizetype kLongestRandom = 7;

} // namespace

QByteArray temporaryNameFor(const QByteArray& target)
{
    return target + kTemporaryMark +
           QByteArray::number(QRandomGenerator::global()->generate(), kRandomBase);
}

bool isTemporaryNameOf(const QByteArray& fileName, const QByteArray& targetName)
{
    const QByteArray prefix = targetName + kTemporaryMark;
    if (targetName.isEmpty() || !fileName.startsWith(prefix)) return false;
    const QByteArrayView random = QByteArrayView(fileName).sliced(prefix.size());
    if (random.isEmpty() || random.size() > kLongestRandom) return false;
    for (const char c : random)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

void removeLeftoverTemporaries(const QString& path)
{
    const QFileInfo file(path);
    const QByteArray targetName = QFile::encodeName(file.fileName());
    DIR* folder = ::opendir(QFile::encodeName(file.absolutePath()).constData());
    if (!folder) return;
    const int folderFd = ::dirfd(folder);
    const uid_t me = ::geteuid();
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(folder)) {
        if (!isTemporaryNameOf(QByteArray(entry->d_name), targetName)) continue;
        struct stat info;
        // A link is never followed: what it points at is not ours to remove.
        if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != me)
            continue;
        // A write takes milliseconds from creating its temporary file to the rename; another
        // running copy's write is never that old, even on a slow network folder whose sync
        // stalls for minutes, and a file from the future (a clock set back) is kept too.
        const qint64 age = qint64(now) - qint64(info.st_mtim.tv_sec);
        if (age < kLeftoverTemporarySeconds) continue;
        ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(folder);
}
