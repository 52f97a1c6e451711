#pragma once
// The rules that turn the widget's place on the desktop into a layer surface's output and
// margins, and its painted shape into the region that takes pointer input. Plain functions, so
// they are tested without a compositor.

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <vector>

// The output (by index) that holds the point in the layout's coordinates; where none holds it,
// the output nearest to it; -1 when there are no outputs.
int outputHolding(const std::vector<QRect>& outputs, QPoint point);

// Margins from the output's top and left edges that put a surface anchored to them at `place`.
QPoint layerMargins(const QRect& output, QPoint place);

// The pixels a buffer needs to show a surface of `logical` size at `scale`, rounded as the
// fractional-scale protocol rounds.
QSize bufferPixels(QSize logical, double scale);

// The shape painted in buffer pixels, as the surface's own (logical) coordinates: each rectangle
// grown to whole logical pixels, so no painted pixel lets the pointer through.
QRegion surfaceRegion(const QRegion& bufferShape, double scale);
