#pragma once
// The outlines of the picture copies a form draws: the region of each copy's showing pixels,
// worked out once per copy. The work on a new copy can start on a thread of its own as soon as
// the copy exists, so it runs while the copy is being drawn instead of after.

#include <QImage>
#include <QRegion>
#include <QThreadPool>

#include <atomic>
#include <future>
#include <memory>
#include <unordered_map>

class PictureOutlines {
public:
    PictureOutlines();
    // Waits for work still running: no thread outlives the outlines it works for.
    ~PictureOutlines();
    PictureOutlines(const PictureOutlines&) = delete;
    PictureOutlines& operator=(const PictureOutlines&) = delete;

    // Starts working out the copy's region above `threshold` on a thread of its own, unless it is
    // known or under way already.
    void prepare(const QImage& copy, int threshold);

    // The copy's region above `threshold` (as alphaRegion gives it): known, waited for while the
    // worker is on it, or worked out here and now.
    QRegion region(const QImage& copy, int threshold);

private:
    // The work on one copy, done by whichever thread comes to it first: the form's own thread
    // does not wait for a worker that has not even started (on a busy machine it may not get a
    // processor for a while).
    struct Work {
        Work(const QImage& copy, int threshold) : copy(copy), threshold(threshold) {}
        bool claim() { return !claimed.test_and_set(); }
        const QImage copy; // the task's own reference to the pixels
        const int threshold;
        std::atomic_flag claimed;
        std::promise<QRegion> done;
    };
    struct Outline {
        QRegion region;
        std::shared_ptr<Work> pending; // set while the region may still be being worked out
        std::future<QRegion> result;
    };
    // A full store starts afresh: a form draws a few copies, and a copy drawn at an old size is
    // not drawn again.
    Outline& slot(qint64 key);

    std::unordered_map<qint64, Outline> mOutlines;
    QThreadPool mWorkers;
};
