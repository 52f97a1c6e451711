#pragma once
// Where the widget window stands for the screen's orientation: the landscape and portrait locks,
// hiding in one orientation, and the pull back onto the desktop.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// The settings that place the widget (values as the settings file holds them).
struct PlacementSettings {
    QString widgetLandscape, landscapeHoffset, landscapeYoffset;
    QString widgetPortrait, portraitHoffset, portraitYoffset;
    QString aspectHidden;
};

struct Placement {
    QPoint position;
    bool landscape = true;
    // The picture is made transparent in this orientation.
    bool hidden = false;
};

// Pixels a window keeps on the desktop at its right and bottom edges, and where it is put back.
constexpr int kEdgeMargin = 50;
constexpr int kEdgeReturn = 150;
// Where a window past the left edge is put back.
constexpr int kLeftReturn = 10;

// `current`: the window's place now; `screen`: the primary screen's size (wider than high is
// landscape); `desktop`: every screen together. A locked orientation moves the window to its
// stored offsets (landscape only when an offset is stored); then a window past the desktop's
// left or top edge comes back inside, and one within 50 pixels of the right or bottom edge (or
// past it) is put 150 pixels from that edge. With one screen the desktop is that screen.
Placement placeOnScreen(QPoint current, QSize screen, QRect desktop,
                        const PlacementSettings& settings);

// A stored position as a window coordinate: the number at the start of the text, rounded, held
// inside the window system's coordinate range. A number beyond what a double holds raises
// error 6 (Overflow), as every reading of a number does.
int positionFromText(const QString& text);
