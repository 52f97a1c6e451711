#pragma once
// Where a help balloon goes: the stem's tip on the spot it points at, the body below it (or
// above it, where the screen ends first), and the whole window on the one screen that holds the
// spot, whatever monitor that is. Areas the balloon must leave uncovered (the buttons that close
// or save a window) send it round the spot another way.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

struct BalloonPlacement {
    QRect window;           // the whole balloon, stem included, in global coordinates
    QRect body;             // the rounded body alone, in global coordinates
    bool stemBelow = false; // the body stands above the spot and the stem points down at it
    int stemTipX = 0;       // the tip's distance from the window's left edge
    int stemHeight = 0;     // longer than the shape's where the body stands off a kept-clear area
};

// The stem's measures, in device-independent pixels. A rectangle without a stem has height 0.
struct StemShape {
    int height = 12;
    int halfBase = 8;
    int inset = 22; // the tip's distance from the body's nearer side edge
};

// body: the size of the balloon without its stem; spot: where the stem points; screen: the
// available area of the screen that holds the spot; keepClear: areas, in global coordinates, that
// neither body nor stem may cover. Where no way round the spot keeps them clear, the body stands
// higher over the spot on a longer stem; where even that fails, the first way wins.
BalloonPlacement placeBalloon(QSize body, QPoint spot, const QRect& screen, const StemShape& stem,
                              const QList<QRect>& keepClear = {});
