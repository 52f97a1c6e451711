#pragma once
// A timer of the widget graphics layer: an interval, an enabled flag and a tick callback.

#include <QObject>
#include <QTimer>

#include <functional>

class IntervalTimer : public QObject {
    Q_OBJECT
public:
    IntervalTimer(int intervalMs, bool enabled);

    bool isEnabled() const { return mTimer.isActive(); }
    // Switching a running timer on again keeps its interval running.
    void setEnabled(bool enabled);
    int interval() const { return mTimer.interval(); }
    void setInterval(int intervalMs) { mTimer.setInterval(intervalMs); }

    // Called at every tick while enabled.
    std::function<void()> onTick;

private:
    QTimer mTimer;
};
