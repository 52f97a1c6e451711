/*
 * Filters one control's events through a routine; the filter is parented to the control, so it is
 * deleted with it.
 */
#include "prefs/controls/eventHook.h"

EventHook::EventHook(QObject* watched, Routine routine)
    : QObject(watched), mRoutine(std::move(routine))
{
}

void EventHook::install(QObject* watched, Routine routine)
{
    watched->installEventFilter(new EventHook(watched, std::move(routine)));
}

bool EventHook::eventFilter(QObject* watched, QEvent* event)
{
    if (mRoutine(event)) return true;
    // The base filter returns false, so an event the routine leaves still reaches the control.
    return QObject::eventFilter(watched, event);
}
