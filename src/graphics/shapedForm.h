#pragma once
// A form of the graphics layer: a frameless top-level window with per-pixel alpha that shows
// only what its widgets paint, and lets the pointer through everywhere else. The desktop layer
// chosen at start-up carries it (graphics/surface/desktopSurface.h).

#include "graphics/surface/desktopSurface.h"
#include "graphics/widgetSurface.h"

#include <QRegion>
#include <QString>
#include <QWidget>

#include <memory>

class FormContent;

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
    // The window itself, for tests and for code that watches its frames; null after unload.
    QWidget* window() const;
    // Where the pointer is let in after the last paint (see DesktopSurface::inputRegion).
    QRegion inputRegion() const;

private:
    WidgetList mWidgets;
    std::weak_ptr<FormEvents> mEvents;
    // What the surface paints and reports input to; it outlives the surface.
    std::unique_ptr<FormContent> mContent;
    std::unique_ptr<DesktopSurface> mSurface;
    int mWidth;
    int mHeight;
    bool mTaskbar = false;
};
