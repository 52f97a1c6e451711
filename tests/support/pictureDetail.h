#pragma once
// How sharp a picture on the screen is, for the tests that show pictures at 2x and 1.5x.

#include <QImage>
#include <QtMath>

// How far each pixel stands from the mean of its neighbours on either side: a picture drawn for
// the pixels it is shown on has detail down to one pixel, a stretched one has next to none there.
inline double fineDetail(const QImage& image)
{
    double sum = 0;
    for (int y = 1; y + 1 < image.height(); ++y)
        for (int x = 1; x + 1 < image.width(); ++x) {
            const int twice = 2 * qGray(image.pixel(x, y));
            sum += qAbs(twice - qGray(image.pixel(x - 1, y)) - qGray(image.pixel(x + 1, y))) +
                   qAbs(twice - qGray(image.pixel(x, y - 1)) - qGray(image.pixel(x, y + 1)));
        }
    return sum / (double(image.width()) * image.height());
}
