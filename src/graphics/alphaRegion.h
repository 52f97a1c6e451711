#pragma once
// The pixels of a picture that show: the region where alpha is above a threshold.

#include <QImage>
#include <QRegion>

// Region of the pixels whose alpha exceeds `threshold` (0 = every pixel that is not fully
// transparent), in the image's pixel coordinates.
QRegion alphaRegion(const QImage& image, int threshold = 0);
