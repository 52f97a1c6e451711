#pragma once
// A window that exists at most once and is created by the first code that refers to it.

#include <QObject>
#include <QWidget>

#include <memory>
#include <type_traits>

template <class Window>
class FormSlot {
public:
    // The window, created and loaded on first reference.
    Window& get()
    {
        if (!mWindow) mWindow = create();
        return *mWindow;
    }
    Window* operator->() { return &get(); }

    // Asks without creating.
    bool exists() const { return mWindow != nullptr; }
    Window* peek() const { return mWindow.get(); }

    // Destroys the window; the next reference creates a fresh one.
    void unload() { mWindow.reset(); }

private:
    static std::shared_ptr<Window> create()
    {
        if constexpr (std::is_base_of_v<QObject, Window>) {
            // A toolkit window may be unloaded from inside one of its own handlers (a menu
            // command that reloads): it is hidden at once and deleted once the handler is done.
            return std::shared_ptr<Window>(new Window, [](Window* window) {
                if constexpr (std::is_base_of_v<QWidget, Window>) window->hide();
                window->deleteLater();
            });
        } else {
            return std::make_shared<Window>();
        }
    }

    std::shared_ptr<Window> mWindow;
};
