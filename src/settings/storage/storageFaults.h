#pragma once
// A seam for the tests: makes one step of reading or replacing the settings file fail the way the
// system would (a full disk, a broken medium, too many open files), so the handling of each runs
// on every machine and for every user, root included.

#include <QString>

#include <functional>

enum class StorageStep {
    OpenForRead, // opening the settings file to read it
    Read,        // one read from it
    CreateTemp,  // creating the temporary file that takes the new text
    Write,       // one write to the temporary file
    Sync,        // flushing the temporary file to the medium
    Close,       // closing the temporary file
    Rename,      // putting the temporary file in place of the settings file
};

// Returns the error number the step fails with, or 0 to let it run. `path` is the file the step
// works on.
using StorageFaultHook = std::function<int(StorageStep step, const QString& path)>;

// Installs the hook; an empty one removes it.
void setStorageFaultHook(StorageFaultHook hook);

// The error number the installed hook asks for; 0 without a hook.
int injectedFault(StorageStep step, const QString& path);
