/*
 * Plays event sounds through libcanberra, loaded at run time with dlopen so that the program still
 * runs where the library is missing. On the first play(), open() loads the library and fetches
 * four functions into a Library record. A failure is kept in mFailed, so later plays return at
 * once without trying again. The destructor frees the context but leaves the library loaded.
 */
#include "platform/eventSounds.h"

#include "platform/regularFile.h"

#include <QFile>

#include <canberra.h>
#include <dlfcn.h>

// Function pointers fetched with dlsym and typed from the header's own declarations, so each call
// through them is checked against the real signature.
struct EventSounds::Library {
    void* handle = nullptr;
    ca_context* context = nullptr;
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_play) play = nullptr;
};

EventSounds::~EventSounds()
{
    if (!mLibrary) return;
    if (mLibrary->context) mLibrary->destroy(mLibrary->context);
    // The library stays loaded: its threads may still be ending a sound.
    delete mLibrary;
}

void EventSounds::play(const QString& nativePath)
{
    // A FIFO or a device in a sound's place would hold the library's player for ever.
    if (!isReadableRegularFile(nativePath)) return;
    if (!mLibrary && !open()) return;
    // The sound plays on libcanberra's own thread.
    mLibrary->play(mLibrary->context, 0, CA_PROP_MEDIA_FILENAME,
                   QFile::encodeName(nativePath).constData(), CA_PROP_MEDIA_ROLE, "event",
                   CA_PROP_CANBERRA_CACHE_CONTROL, "volatile", nullptr);
}

bool EventSounds::open()
{
    if (mFailed) return false;
    // Set first so that every early return below leaves the failure recorded; only complete
    // success at the end clears it.
    mFailed = true; // until everything below has worked
    void* handle = ::dlopen("libcanberra.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!handle) return false;
    auto library = new Library;
    library->handle = handle;
    library->create =
        reinterpret_cast<decltype(&ca_context_create)>(::dlsym(handle, "ca_context_create"));
    library->destroy =
        reinterpret_cast<decltype(&ca_context_destroy)>(::dlsym(handle, "ca_context_destroy"));
    library->changeProps = reinterpret_cast<decltype(&ca_context_change_props)>(
        ::dlsym(handle, "ca_context_change_props"));
    library->play =
        reinterpret_cast<decltype(&ca_context_play)>(::dlsym(handle, "ca_context_play"));
    // A missing symbol or a failed context creation throws the record away, and mFailed stays set,
    // so no later play loads the library again.
    if (!library->create || !library->destroy || !library->changeProps || !library->play ||
        library->create(&library->context) != CA_SUCCESS) {
        delete library;
        return false;
    }
    library->changeProps(library->context, CA_PROP_APPLICATION_NAME, "Zavozi",
                         CA_PROP_APPLICATION_ID, ZAVOZI_APP_ID, nullptr);
    mLibrary = library;
    mFailed = false;
    return true;
}
