#pragma once
// A library timer: an interval, an enabled flag and a tick callback.

#include <QObject>
#include <QTimer>

#include <functional>

class cTimer : public QObject {
    Q_OBJECT
public:
    cTimer(int intervalMs, bool enabled);

    bool Enabled() const { return mTimer.isActive(); }
    void setEnabled(bool enabled);
    int Interval() const { return mTimer.interval(); }
    void setInterval(int intervalMs) { mTimer.setInterval(intervalMs); }

    // Called at every tick while enabled.
    std::function<void()> Timer;

private:
    QTimer mTimer;
};
