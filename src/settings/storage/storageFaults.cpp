/*
 * One process-wide hook lives in a function-local static; injectedFault asks it at each step and
 * answers 0 while none is installed.
 */
#include "settings/storage/storageFaults.h"

#include <utility>

namespace {

StorageFaultHook& hook()
{
    static StorageFaultHook installed;
    return installed;
}

} // namespace

void setStorageFaultHook(StorageFaultHook newHook)
{
    hook() = std::move(newHook);
}

int injectedFault(StorageStep step, const QString& path)
{
    return hook() ? hook()(step, path) : 0;
}
