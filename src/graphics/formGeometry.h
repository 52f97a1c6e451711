#pragma once
// Where a form's native window stands. A form keeps its own coordinates: its place is its
// top-left corner (the place the settings store), and its widgets are placed from there. Its
// native window covers only the part of it that is drawn, so no window manager meets a window
// larger than what shows. The form's place and the window's place are converted here only.

#include <QPoint>
#include <QRect>
#include <QRectF>

// The whole pixels a drawing over `drawn` (in the form's coordinates) can touch: the rectangle
// rounded out, and one pixel more to the right and bottom where it starts or ends between
// pixels, since a picture drawn there lands on pixels rounded on their own. Never empty.
QRect windowArea(const QRectF& drawn);

// The native window's top-left corner for a form placed at `formPlace`, and the form's place for
// a window at `windowPlace`, when the window covers `area` of the form. The window's place is held
// inside the window system's coordinate range.
QPoint windowPlaceOf(QPoint formPlace, const QRect& area);
QPoint formPlaceOf(QPoint windowPlace, const QRect& area);
