/*
 * Wraps a precise QTimer whose timeout calls the Timer callback when one is set.
 */
#include "graphics/cTimer.h"

cTimer::cTimer(int intervalMs, bool enabled)
{
    mTimer.setInterval(intervalMs);
    mTimer.setTimerType(Qt::PreciseTimer);
    connect(&mTimer, &QTimer::timeout, this, [this] {
        if (Timer) Timer();
    });
    setEnabled(enabled);
}

void cTimer::setEnabled(bool enabled)
{
    // Nothing happens when the state already matches, so enabling a running timer does not restart
    // its interval.
    if (enabled == mTimer.isActive()) return;
    if (enabled) mTimer.start();
    else mTimer.stop();
}
