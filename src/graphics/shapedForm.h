#pragma once
// A form of the graphics layer: a frameless top-level window with per-pixel alpha that shows
// only what its widgets paint, and lets the pointer through everywhere else. The desktop layer
// chosen at start-up carries it (graphics/surface/desktopSurface.h).

#include "graphics/surface/desktopSurface.h"
#include "graphics/widgetSurface.h"

#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <functional>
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

    // The form's top-left corner in screen pixels: the place the settings store. A value far
    // outside any screen is held at the window system's coordinate range. After a move the window
    // manager has answered (whenPlaced), it is where the window manager let the form go.
    float left() const;
    void setLeft(float left);
    float top() const;
    void setTop(float top);
    // The form's own size, in which its widgets are placed; its native window covers only the
    // part drawn (setDrawnArea).
    int width() const { return mWidth; }
    int height() const { return mHeight; }

    // The part of the form its widgets draw on, in the form's coordinates (the whole form until
    // it is said). The native window covers it and no more; the form keeps its place.
    void setDrawnArea(const QRectF& drawn);
    // The part of the form the native window covers, in the form's coordinates (formGeometry.h).
    QRect windowArea() const { return mArea; }

    // Whether the window has a taskbar button.
    bool taskbar() const { return mTaskbar; }
    void setTaskbar(bool shown);
    WindowState windowState() const;
    void setWindowState(WindowState state);

    void move(float left, float top);
    // Calls `placed` once the window manager has answered the last move, so left() and top()
    // say where the form is; at once where nothing is to be waited for. Not called once the
    // form is unloaded.
    void whenPlaced(std::function<void()> placed);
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
    QPoint place() const;
    void setPlace(QPoint place);

    WidgetList mWidgets;
    std::weak_ptr<FormEvents> mEvents;
    // What the surface paints and reports input to; it outlives the surface.
    std::unique_ptr<FormContent> mContent;
    std::unique_ptr<DesktopSurface> mSurface;
    int mWidth;
    int mHeight;
    QRect mArea;
    bool mTaskbar = false;
};
