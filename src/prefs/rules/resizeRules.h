#pragma once
// The size rules of the preferences window, free of any window: the fixed width, the shape kept
// while the user resizes it by its corner, and the tab icon resolution for a width. All lengths
// are twips of the outer window.

#include <QPointer>
#include <QWidget>
#include <QtGlobal>

// The width the window always has while corner resizing is off.
inline constexpr double kFixedFormWidth = 9090;
// A width from here up to the fixed width is close enough and is left alone.
inline constexpr double kFixedFormWidthTolerance = 9085;
// Corner resizing keeps height : width at 11055 : 9090.
inline constexpr double kAspectWidth = 9090;
inline constexpr double kAspectHeight = 11055;

// The width a window of this width is given while corner resizing is off. The fixed width is
// the design's unless the tab bar, grown for a larger font, needs more.
double fFixedFormWidth(double width, double fixedWidth = kFixedFormWidth);
// The width that goes with this height while corner resizing is on: the design's shape, made as
// much wider as the fixed width has grown for the tab bar.
double fCornerFormWidth(double height, double fixedWidth = kFixedFormWidth);
// The size suffix of the tab icon files that suit a window this wide (600 to 1010).
qint32 fIconSizeFor(double width);

// A control's place (twips) and font size (points) as recorded; 0 where it was not recorded.
struct ControlPosition {
    float Left = 0, Top = 0, Width = 0, Height = 0, FontSize = 0;
};

// One entry of the recorded layout. Kept with its control, so a control added to or removed from
// the window since the recording cannot shift the others' entries.
struct RecordedControl {
    QPointer<QWidget> control;
    ControlPosition position;
};
