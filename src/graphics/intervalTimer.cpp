/*
 * Wraps a QTimer so that each timeout calls the optional onTick callback, and starts or stops it
 * only when the enabled state actually changes.
 */
#include "graphics/intervalTimer.h"

IntervalTimer::IntervalTimer(int intervalMs, bool enabled)
{
    mTimer.setInterval(intervalMs);
    mTimer.setTimerType(Qt::PreciseTimer);
    connect(&mTimer, &QTimer::timeout, this, [this] {
        if (onTick) onTick();
    });
    setEnabled(enabled);
}

void IntervalTimer::setEnabled(bool enabled)
{
    if (enabled == mTimer.isActive()) return;
    if (enabled) mTimer.start();
    else mTimer.stop();
}
