#pragma once
// Hands one control's events to a routine of the window, for the events Qt gives no signal for
// (a double-click or the pointer moving over a label, a press on a text box).

#include <QObject>

#include <functional>

class QEvent;

class EventHook : public QObject {
public:
    // The routine answers true when it has handled the event, which then goes no further.
    using Routine = std::function<bool(QEvent* event)>;

    // The hook lives as long as the control.
    static void install(QObject* watched, Routine routine);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EventHook(QObject* watched, Routine routine);
    Routine mRoutine;
};
