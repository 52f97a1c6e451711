// The rules of the layer-shell desktop layer that need no compositor: which output holds the
// widget's place and the margins that put it there, the buffer for a scale, the input region
// from the painted shape, and the environment variable that forces a layer.

#include "graphics/layershell/layerPlacement.h"
#include "graphics/surface/desktopLayer.h"

#include <gtest/gtest.h>

namespace {

TEST(LayerPlacement, OutputAndMarginsFromAPlaceInTheLayout)
{
    // A landscape output on the left and a portrait one to its right, lower down.
    const std::vector<QRect> outputs{QRect(0, 0, 1920, 1080), QRect(1920, 200, 1080, 1920)};
    const struct {
        const char* name;
        QPoint place;
        int output;
        QPoint margins;
    } cases[] = {
        {"on the first", {300, 100}, 0, {300, 100}},
        {"on the second", {2000, 500}, 1, {80, 300}},
        {"first pixel of the second", {1920, 200}, 1, {0, 0}},
        {"in the gap above the second, nearer the first", {1950, 50}, 0, {1950, 50}},
        {"far left of everything", {-500, 300}, 0, {-500, 300}},
        {"below the second", {2500, 2500}, 1, {580, 2300}},
    };
    for (const auto& c : cases) {
        const int index = outputHolding(outputs, c.place);
        EXPECT_EQ(index, c.output) << c.name;
        ASSERT_GE(index, 0) << c.name;
        EXPECT_EQ(layerMargins(outputs[size_t(index)], c.place), c.margins) << c.name;
    }
    EXPECT_EQ(outputHolding({}, QPoint(0, 0)), -1);
    // An output whose size is not known yet is never chosen.
    EXPECT_EQ(outputHolding({QRect(), QRect(0, 0, 800, 600)}, QPoint(10, 10)), 1);
}

TEST(LayerPlacement, BufferAndInputRegionAtAScale)
{
    EXPECT_EQ(bufferPixels(QSize(1200, 1200), 1.0), QSize(1200, 1200));
    EXPECT_EQ(bufferPixels(QSize(1200, 1200), 2.0), QSize(2400, 2400));
    EXPECT_EQ(bufferPixels(QSize(1201, 675), 1.25), QSize(1501, 844));
    EXPECT_EQ(bufferPixels(QSize(100, 100), 0.0), QSize(100, 100));

    const QRegion painted = QRegion(3, 5, 10, 7) + QRegion(20, 20, 1, 1);
    EXPECT_EQ(surfaceRegion(painted, 1.0), painted);
    // At 2x and 1.5x every painted buffer pixel lies inside the region, and the region is no
    // more than a logical pixel larger on any side.
    for (const double scale : {2.0, 1.5, 1.25}) {
        const QRegion region = surfaceRegion(painted, scale);
        for (const QRect& r : painted)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    EXPECT_TRUE(region.contains(QPoint(int(x / scale), int(y / scale))))
                        << scale << ": " << x << "," << y;
        EXPECT_LE(region.boundingRect().width(), int(painted.boundingRect().width() / scale) + 2)
            << scale;
    }
}

TEST(DesktopLayerChoice, TheVariableNamesALayer)
{
    const struct {
        const char* value;
        std::optional<DesktopLayer> layer;
    } cases[] = {{"layer-shell", DesktopLayer::LayerShell},
                 {" Layer-Shell\n", DesktopLayer::LayerShell},
                 {"x11", DesktopLayer::X11},
                 {"X11", DesktopLayer::X11},
                 {"", std::nullopt},
                 {"wayland", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(requestedDesktopLayer(c.value), c.layer) << c.value;
}

} // namespace
