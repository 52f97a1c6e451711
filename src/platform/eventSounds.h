#pragma once
// Short sounds played as desktop event sounds through libcanberra, so the desktop's volume for
// system sounds applies. The library, and through it the audio back end, is loaded when the
// first sound plays: start-up does not pay for sounds that play only on commands.

#include <QString>

class EventSounds {
public:
    EventSounds() = default;
    EventSounds(const EventSounds&) = delete;
    EventSounds& operator=(const EventSounds&) = delete;
    ~EventSounds();

    // Starts the file playing and returns at once. With no library, no audio device or a file
    // that cannot be decoded, nothing is heard and nothing is said.
    void play(const QString& nativePath);

private:
    bool open();

    struct Library;
    Library* mLibrary = nullptr;
    bool mFailed = false;
};
