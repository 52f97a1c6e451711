// Runs on a screen scaled by two.

#include "core/globals.h"
#include "graphics/shapedForm.h"
#include "platform/systemPath.h"
#include "testSupport.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace {

// Set before the test main creates the application, which reads it once.
const bool kScaledScreen = qputenv("QT_SCALE_FACTOR", "2");

class HiDpi : public ZavoziTest {};

// Mean difference per channel between two pictures of the same size.
double difference(const QImage& a, const QImage& b)
{
    double total = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    return total / (4.0 * a.width() * a.height());
}

TEST_F(HiDpi, PictureIsDrawnFromTheFullResolution)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0)
        << "QT_SCALE_FACTOR=2 is not set";
    startWith("gaugeSize=50\r\n");
    const QImage shot = planetWindow().window()->grab().toImage();
    // At zoom 0.5 the picture is 285 logical pixels from (7.5, 13.5) of the form; its window
    // covers it from (7, 13), so it is 570 device pixels from (1, 1) of the window.
    ASSERT_EQ(planetWindow().windowArea(), QRect(7, 13, 287, 287));
    ASSERT_EQ(shot.size(), QSize(574, 574));
    const QImage drawn =
        shot.copy(1, 1, 570, 570).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage original(nativePath(QStringLiteral(ZAVOZI_PROGRAM_FOLDER) +
                                     QStringLiteral("\\Resources\\images\\Zavozi.png")));
    const QImage sharp = original.scaled(570, 570, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage blurred =
        original.scaled(285, 285, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .scaled(570, 570, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    saveSnapshot(drawn, QStringLiteral("planet-2x.png"));
    EXPECT_LT(difference(drawn, sharp), 1.0);
    EXPECT_LT(difference(drawn, sharp) * 2, difference(drawn, blurred));
}

TEST_F(HiDpi, PointerRegionIsInDevicePixels)
{
    startWith("gaugeSize=50\r\n");
    planetWindow().window()->grab();
    // The picture's 570 device pixels from (1, 1) of its window, give or take one.
    const QRect bounds = planetWindow().inputRegion().boundingRect();
    EXPECT_TRUE(QRect(0, 0, 572, 572).contains(bounds));
    EXPECT_GT(bounds.width(), 500);
}

} // namespace
