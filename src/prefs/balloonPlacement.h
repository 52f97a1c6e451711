#pragma once
// Where a help balloon goes: the stem's tip on the spot it points at, the body below it (or
// above it, where the screen ends first), and the whole window on the one screen that holds the
// spot, whatever monitor that is.

#include <QPoint>
#include <QRect>
#include <QSize>

struct BalloonPlacement {
    QRect window;           // the whole balloon, stem included, in global coordinates
    bool stemBelow = false; // the body stands above the spot and the stem points down at it
    int stemTipX = 0;       // the tip's distance from the window's left edge
};

// The stem's measures, in device-independent pixels. A rectangle without a stem has height 0.
struct StemShape {
    int height = 12;
    int halfBase = 8;
    int inset = 22; // the tip's distance from the body's nearer side edge
};

// body: the size of the balloon without its stem; spot: where the stem points; screen: the
// available area of the screen that holds the spot.
BalloonPlacement placeBalloon(QSize body, QPoint spot, const QRect& screen, const StemShape& stem);
