/*
 * Collects one pointer frame's relative and absolute motion and, at endFrame, moves the tracked
 * desktop place, preferring relative motion; start and stop bracket a held button.
 */
#include "graphics/layershell/heldPointer.h"

void HeldPointer::start(QPointF desktop)
{
    mActive = true;
    mPlace = desktop;
    mDelta = QPointF();
    mMovedRelative = false;
    mAbsolute.reset();
}

void HeldPointer::stop()
{
    mActive = false;
    mDelta = QPointF();
    mMovedRelative = false;
    mAbsolute.reset();
}

void HeldPointer::relative(QPointF delta)
{
    mDelta += delta;
    mMovedRelative = true;
}

void HeldPointer::absolute(QPointF desktop)
{
    mAbsolute = desktop;
}

// While inactive the place stays put, but the frame's pending input is still cleared.
QPointF HeldPointer::endFrame()
{
    if (mActive) {
        if (mMovedRelative) mPlace += mDelta;
        else if (mAbsolute) mPlace = *mAbsolute;
    }
    mDelta = QPointF();
    mMovedRelative = false;
    mAbsolute.reset();
    return mPlace;
}
