#pragma once
// The invisible window that carries the three background timers: revealing a hidden widget,
// following a change of screen size, and noticing a reveal request from a second copy.

#include "core/formSlot.h"

#include <QObject>
#include <QTimer>

class frmTimer : public QObject {
    Q_OBJECT
public:
    frmTimer();

    QTimer revealWidgetTimer;
    QTimer rotationTimer;
    QTimer settingsTimer;

    void revealWidgetTimer_Timer();
    void rotationTimer_Timer();
    void settingsTimer_Timer();

    // Takes the settings check's first look at the file now, while the program is busy starting
    // anyway; the ticks after it look again only when something changed.
    void primeSettingsCheck();

    // Before the window goes: no tick may come after it.
    void stopTimers();

private:
    // The unhide key as the file holds it, read only when the file changed.
    QString revealRequest();
};

extern FormSlot<frmTimer> gblFrmTimer;
