#pragma once
// The Qt window that carries a form on X11: frameless, per-pixel transparent, painting the
// form's content and cut to its outline, on every workspace, with or without a task bar button,
// and at its level among the other windows.

#include "graphics/surface/desktopSurface.h"
#include "graphics/x11/x11Window.h"

#include <QElapsedTimer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class FormContent;

class FormWindow : public QWidget {
    Q_OBJECT
public:
    FormWindow(FormContent* content, const QString& caption, QSize size);

    // The content goes away first; the window follows from the loop, since it may be inside one
    // of its own event handlers.
    void release();

    // Where the window is: the place asked for last, or, once the window manager has answered,
    // the place it gave.
    QPoint place() const { return mGranted.value_or(pos()); }
    void setPlace(QPoint place);
    void setPlaceAndSize(QRect geometry);
    // Calls `placed` once the window manager has answered the last change of place (see
    // DesktopSurface::whenPlaced).
    void whenPlaced(std::function<void()> placed);

    void setTaskbarButton(bool shown);
    void setStacking(Stacking stacking);
    QRegion inputRegion() const { return mShape; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Asks the X server where the window is, until the window manager has answered: the window
    // stands where it was asked to, or has stood still a while (a place refused or changed).
    void checkPlaced();
    void applyFlags(Qt::WindowFlags flags);
    // Tells the window manager the states the form keeps through every change of its native
    // window: its task bar button, every workspace, and its level.
    void applyStates();
    // Whether the window's alpha shows on the screen (X with a compositor, or no X at all).
    bool composited() const;
    // The alpha a pixel needs above it to be part of the window's outline.
    int outlineThreshold() const;
    // A compositor came or went: the window takes the other kind of shape at once, since
    // without a compositor its transparent pixels show black, and the outline is painted anew.
    void compositingChanged();
    void updateShape(const QRegion& shape);
    void applyShape();

    FormContent* mContent;
    bool mSkipTaskbar = true;
    Stacking mStacking = Stacking::Normal;
    QRegion mShape;
    bool mShapeApplied = false;
    // Whether the applied shape was made for a composited window, which carries only the input
    // shape, or for one without, which carries only the bounding shape; unknown for a native
    // window that may be new or keep shapes of either kind.
    std::optional<bool> mShapedComposited;

    QPoint mAsked;
    std::optional<QPoint> mGranted;
    std::vector<std::function<void()>> mPlacedWaiters;
    QTimer mPlacedCheck;
    QElapsedTimer mWaited;
    QElapsedTimer mStill;
    std::optional<QPoint> mLastSeen;
};
