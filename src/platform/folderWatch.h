#pragma once
// Tells, without looking at any file, whether something in a folder may have changed: the system
// reports every change to the folder's entries (a file written in place, replaced, renamed,
// removed, its attributes changed). Where it cannot watch, every question is answered yes.

#include <QString>

class FolderWatch {
public:
    FolderWatch() = default;
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Watches the folder from now on; a folder watched before is let go.
    void watch(const QString& folder);
    // The folder last given to watch(), whether or not the system watches it.
    const QString& folder() const { return mFolder; }
    // Whether something in the folder may have changed since the last question, or since the
    // watch began. Once the folder itself goes, or the system lost count, the watch ends.
    bool changedSinceAsked();

private:
    void stop();

    int mDescriptor = -1;
    QString mFolder;
};
