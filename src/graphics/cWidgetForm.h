#pragma once
// A library form: a frameless top-level window with per-pixel alpha that shows only what its
// widgets paint, and lets the pointer through everywhere else.

#include "graphics/cWidgetBase.h"

#include <QPointer>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <memory>

class FormWindow;
class QWindow;

class cWidgetForm {
public:
    cWidgetForm(const QString& caption, int width, int height);
    ~cWidgetForm();
    cWidgetForm(const cWidgetForm&) = delete;
    cWidgetForm& operator=(const cWidgetForm&) = delete;

    float Left() const;
    void setLeft(float left);
    float Top() const;
    void setTop(float top);
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    quintptr hWnd() const;

    // Whether the window has a taskbar button.
    bool Taskbar() const { return mTaskbar; }
    void setTaskbar(bool shown);
    // 1 minimised, 0 normal.
    int WindowState() const;
    void setWindowState(int state);

    void Move(float left, float top);
    void Show();
    void ShowAndRepaint();
    void Hide();
    // Destroys the window; the form stays an empty shell.
    void Unload();
    bool IsVisible() const;

    // 0 below every other window, 1 raised within its band, 2 above all normal windows.
    void setZOrder(int level);

    cWidgetList& Widgets() { return mWidgets; }
    // Form events go to the owner while it lives; the owner is kept alive while it handles one.
    void setEvents(std::weak_ptr<FormEvents> events) { mEvents = std::move(events); }
    std::shared_ptr<FormEvents> events() const { return mEvents.lock(); }

    bool RootFlag = false;

    void requestRepaint();
    // The window itself, for tests and for code that needs its handle; null after Unload.
    QWidget* window() const;
    // Where the pointer is let in after the last paint, in device pixels.
    QRegion inputRegion() const;

private:
    friend class FormWindow;
    QPointer<FormWindow> mWindow;
    cWidgetList mWidgets;
    std::weak_ptr<FormEvents> mEvents;
    int mWidth;
    int mHeight;
    bool mTaskbar = false;
};
