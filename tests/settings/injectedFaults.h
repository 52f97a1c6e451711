#pragma once
// Fails or counts the steps of reading and replacing the settings file, for one test.

#include "settings/storage/storageFaults.h"

#include <QHash>
#include <QString>

class InjectedFaults {
public:
    InjectedFaults()
    {
        setStorageFaultHook(
            [this](StorageStep step, const QString& path) { return onStep(step, path); });
    }
    ~InjectedFaults() { setStorageFaultHook({}); }
    InjectedFaults(const InjectedFaults&) = delete;
    InjectedFaults& operator=(const InjectedFaults&) = delete;

    // The `occurrence`-th time the step is taken from now on (1: the next one), it fails with
    // `error`.
    void failAt(StorageStep step, int error, int occurrence = 1)
    {
        mStep = step;
        mError = error;
        mFailAt = count(step) + occurrence;
    }
    void clear() { mError = 0; }
    // How often the step was taken on `path`, or on any path when it is empty.
    int count(StorageStep step, const QString& path = QString()) const
    {
        return path.isEmpty() ? mCounts.value(int(step)) : mPathCounts.value({int(step), path});
    }
    bool fired() const { return mFired; }

private:
    int onStep(StorageStep step, const QString& path)
    {
        const int taken = ++mCounts[int(step)];
        ++mPathCounts[{int(step), path}];
        if (mError == 0 || step != mStep || taken != mFailAt) return 0;
        mFired = true;
        return mError;
    }

    QHash<int, int> mCounts;
    QHash<QPair<int, QString>, int> mPathCounts;
    StorageStep mStep = StorageStep::OpenForRead;
    int mError = 0;
    int mFailAt = 0;
    bool mFired = false;
};
