#pragma once
// What the code under test writes to standard error while one of these lives.

#include <QByteArray>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

class StderrCapture {
public:
    StderrCapture()
    {
        mFile.open();
        std::fflush(stderr);
        mSaved = ::dup(STDERR_FILENO);
        ::dup2(mFile.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Everything written so far; standard error is the real one again afterwards.
    QByteArray text()
    {
        restore();
        mFile.seek(0);
        return mFile.readAll();
    }

private:
    void restore()
    {
        if (mSaved < 0) return;
        std::fflush(stderr);
        ::dup2(mSaved, STDERR_FILENO);
        ::close(mSaved);
        mSaved = -1;
    }

    QTemporaryFile mFile;
    int mSaved = -1;
};
