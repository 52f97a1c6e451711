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
    // Whether something in the folder may have changed since the last question, or since the
    // watch began. Once the folder itself goes, or the system lost count, the watch ends.
    bool changedSinceAsked();

    // Whether the file (a path with '/' between folders) may have changed since the last question
    // about it: the first question about a file watches its folder and is answered yes, and so is
    // every question while the file is a link, whose target the folder's watch does not see.
    bool fileMayHaveChanged(const QString& file);

private:
    void stop();

    int mDescriptor = -1;
    QString mFolder;
    QString mFile; // the file last asked about
    bool mLink = false;
};
