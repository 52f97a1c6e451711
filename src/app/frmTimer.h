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

    // Before the window goes: no tick may come after it.
    void stopTimers();
};

extern FormSlot<frmTimer> gblFrmTimer;
