#pragma once
// An exclusive lock between processes, held on a lock file of its own. The kernel drops it when
// the holder ends, so a crashed copy never leaves the settings locked.

#include <QString>

class FileLock {
public:
    // Waits up to timeoutMs for the lock; locked() tells whether it was taken.
    FileLock(const QString& lockFilePath, int timeoutMs);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool locked() const { return mLocked; }
    // Why the lock was not taken: EWOULDBLOCK when another holder kept it for the whole wait,
    // else the error of opening the lock file (EACCES in a read-only folder, EROFS, ...).
    int error() const { return mError; }

private:
    int mFd = -1;
    bool mLocked = false;
    int mError = 0;
};
