#pragma once
// Where the pointer is on the desktop while a button is held on a layer surface, frame by frame.
// A frame that brings relative motion is followed by that motion: it is the same on every
// compositor, while the surface-local place of a motion event depends on when the compositor
// applied the surface's last move. A frame without relative motion (absolute devices: tablets,
// touch screens, virtual machines, remote desktops) is followed by its absolute place. A frame
// that brings both counts its motion once.

#include <QPointF>

#include <optional>

class HeldPointer {
public:
    // The first button goes down with the pointer here.
    void start(QPointF desktop);
    // The last button is up.
    void stop();
    bool active() const { return mActive; }

    // Relative motion of the present frame.
    void relative(QPointF delta);
    // The pointer's absolute place in the present frame, on the desktop.
    void absolute(QPointF desktop);
    // The end of the frame: where the pointer is now.
    QPointF endFrame();
    QPointF place() const { return mPlace; }

private:
    bool mActive = false;
    QPointF mPlace;
    QPointF mDelta;
    bool mMovedRelative = false;
    std::optional<QPointF> mAbsolute;
};
