#include "platform/fileLock.h"

#include "platform/privateFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FileLock::FileLock(const QString& lockFilePath, int timeoutMs)
{
    const QByteArray name = QFile::encodeName(lockFilePath);
    // A lock file made now is the user's alone; one that is there keeps its mode.
    mFd = createPrivateFile(name, O_RDWR | O_CLOEXEC);
    if (mFd < 0 && errno == EEXIST) mFd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (mFd < 0) {
        mError = errno;
        return;
    }
    QElapsedTimer waited;
    waited.start();
    unsigned long pauseMs = 1;
    for (;;) {
        if (::flock(mFd, LOCK_EX | LOCK_NB) == 0) {
            mLocked = true;
            return;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || waited.elapsed() >= timeoutMs) {
            mError = errno == EINTR ? EWOULDBLOCK : errno;
            return;
        }
        // Holders keep the lock for a millisecond or two; back off gently instead of spinning.
        QThread::msleep(pauseMs);
        pauseMs = qMin<unsigned long>(pauseMs * 2, 20);
    }
}

FileLock::~FileLock()
{
    if (mFd >= 0) {
        if (mLocked) ::flock(mFd, LOCK_UN);
        ::close(mFd);
    }
}
