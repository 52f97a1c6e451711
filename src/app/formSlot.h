#pragma once
// A window that exists at most once and is created by the first code that refers to it.

#include <memory>

template <class Window>
class FormSlot {
public:
    // The window, created and loaded on first reference.
    Window& get()
    {
        if (!mWindow) mWindow = std::make_unique<Window>();
        return *mWindow;
    }
    Window* operator->() { return &get(); }

    // Asks without creating.
    bool exists() const { return mWindow != nullptr; }
    Window* peek() const { return mWindow.get(); }

    // Destroys the window; the next reference creates a fresh one.
    void unload() { mWindow.reset(); }

private:
    std::unique_ptr<Window> mWindow;
};
