/*
 * Watches one folder through a nonblocking inotify descriptor. watch() replaces any earlier
 * descriptor. changedSinceAsked() drains every queued event and ends the watch when the folder
 * goes or the queue overflowed; after that every answer is yes. fileMayHaveChanged() watches a new
 * folder when the file asked about lies elsewhere.
 */
#include "platform/folderWatch.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

FolderWatch::~FolderWatch()
{
    stop();
}

void FolderWatch::stop()
{
    if (mDescriptor >= 0) ::close(mDescriptor);
    mDescriptor = -1;
}

void FolderWatch::watch(const QString& folder)
{
    stop();
    mFolder = folder;
    mDescriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (mDescriptor < 0) return;
    constexpr uint32_t kChanges = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVED_FROM |
                                  IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_DELETE_SELF |
                                  IN_MOVE_SELF | IN_ONLYDIR;
    if (inotify_add_watch(mDescriptor, QFile::encodeName(folder).constData(), kChanges) < 0) stop();
}

bool FolderWatch::changedSinceAsked()
{
    // With no watch in place, no change can be ruled out, so the answer is yes.
    if (mDescriptor < 0) return true;
    bool changed = false;
    bool ended = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(mDescriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break; // nothing more to tell
        changed = true;
        // Each record is the fixed header followed by len bytes of name, so the next record starts
        // at at + sizeof(inotify_event) + len.
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= got;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            if (event.mask & (IN_IGNORED | IN_Q_OVERFLOW | IN_DELETE_SELF | IN_MOVE_SELF))
                ended = true;
            at += ssize_t(sizeof event) + ssize_t(event.len);
        }
    }
    if (ended) stop();
    return changed;
}

bool FolderWatch::fileMayHaveChanged(const QString& file)
{
    const bool newFile = file != mFile;
    if (newFile) {
        mFile = file;
        const QString folder = QFileInfo(file).path();
        if (folder != mFolder) watch(folder);
    }
    // Asked every time, so what happened before this question is not told at the next one.
    const bool changed = changedSinceAsked() || newFile;
    // Whether the file is a link is checked again only when a change is reported, since replacing
    // the link is itself a change in the folder.
    if (changed) mLink = QFileInfo(file).isSymLink();
    return changed || mLink;
}
