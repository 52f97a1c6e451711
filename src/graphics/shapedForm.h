#pragma once
// A form of the graphics layer: a frameless top-level window with per-pixel alpha that shows
// only what its widgets paint, and lets the pointer through everywhere else.

#include "graphics/widgetSurface.h"

#include <QPointer>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <memory>

class FormWindow;
class LayerSurface;

enum class WindowState { Normal, Minimised };

// Where the form stands among the other windows.
enum class Stacking {
    Bottom, // below every other window
    Normal, // raised within its band
    Top,    // above all normal windows
};

// A position as a whole window coordinate: rounded half away from zero and held inside the
// window system's 16-bit range, so a stored position far beyond any screen converts safely; NaN
// gives 0.
int windowCoordinate(double value);

class ShapedForm {
public:
    ShapedForm(const QString& caption, int width, int height);
    ~ShapedForm();
    ShapedForm(const ShapedForm&) = delete;
    ShapedForm& operator=(const ShapedForm&) = delete;

    // Position in screen pixels; a value far outside any screen is held at the window system's
    // coordinate range.
    float left() const;
    void setLeft(float left);
    float top() const;
    void setTop(float top);
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    quintptr nativeHandle() const;

    // Whether the window has a taskbar button.
    bool taskbar() const { return mTaskbar; }
    void setTaskbar(bool shown);
    WindowState windowState() const;
    void setWindowState(WindowState state);

    void move(float left, float top);
    void show();
    void showAndRepaint();
    void hide();
    // Destroys the window; the form stays an empty shell.
    void unload();
    bool isVisible() const;

    void setStacking(Stacking stacking);

    WidgetList& widgets() { return mWidgets; }
    // Form events go to the owner while it lives; the owner is kept alive while it handles one.
    void setEvents(std::weak_ptr<FormEvents> events) { mEvents = std::move(events); }
    std::shared_ptr<FormEvents> events() const { return mEvents.lock(); }

    bool rootFlag = false;

    void requestRepaint();
    // The window itself, for tests and for code that needs its handle; null after unload.
    QWidget* window() const;
    // Where the pointer is let in after the last paint, in device pixels.
    QRegion inputRegion() const;

private:
    friend class FormWindow;
    QPointer<FormWindow> mWindow;
    // Set where layer surfaces carry the forms: the window then only draws and takes input.
    std::unique_ptr<LayerSurface> mLayer;
    WidgetList mWidgets;
    std::weak_ptr<FormEvents> mEvents;
    int mWidth;
    int mHeight;
    bool mTaskbar = false;
};
