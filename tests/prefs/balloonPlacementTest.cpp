#include "prefs/balloonPlacement.h"

#include "testSupport.h"

namespace {

struct PlacementCase {
    const char* name;
    QRect screen;
    QPoint spot;
    bool stemBelow;
    bool bodyToTheLeft; // the body hangs to the left of the spot
};

class BalloonPlaces : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(BalloonPlaces, TheStemPointsAtTheSpotAndTheBalloonStaysOnItsScreen)
{
    const PlacementCase& c = GetParam();
    const QSize body(300, 120);
    const StemShape stem;
    const BalloonPlacement placed = placeBalloon(body, c.spot, c.screen, stem);

    EXPECT_TRUE(c.screen.contains(placed.window)) << placed.window.x() << ',' << placed.window.y();
    EXPECT_EQ(placed.window.size(), QSize(300, 120 + stem.height));
    EXPECT_EQ(placed.stemBelow, c.stemBelow);
    EXPECT_EQ(placed.window.left() + placed.stemTipX, c.spot.x());
    EXPECT_EQ(placed.stemBelow ? placed.window.bottom() : placed.window.top(), c.spot.y());
    EXPECT_EQ(placed.stemTipX > body.width() / 2, c.bodyToTheLeft);
}

const QRect kPrimary(0, 0, 1920, 1040);
// A second monitor to the left of the first, its top higher.
const QRect kLeftOfPrimary(-1280, -200, 1280, 1024);

INSTANTIATE_TEST_SUITE_P(
    Balloons, BalloonPlaces,
    ::testing::Values(
        PlacementCase{"open space", kPrimary, {500, 400}, false, false},
        PlacementCase{"near the right edge", kPrimary, {1900, 400}, false, true},
        PlacementCase{"near the bottom", kPrimary, {500, 1000}, true, false},
        PlacementCase{"bottom right corner", kPrimary, {1895, 1030}, true, true},
        PlacementCase{"second monitor", kLeftOfPrimary, {-1200, -150}, false, false},
        PlacementCase{"right edge of the second monitor", kLeftOfPrimary, {-25, 300}, false, true},
        PlacementCase{"bottom of the second monitor", kLeftOfPrimary, {-600, 800}, true, false}),
    caseName<PlacementCase>);

TEST(BalloonPlacement, ABalloonWiderThanTheRoomOnEitherSideIsPushedOntoTheScreen)
{
    const QRect screen(0, 0, 400, 300);
    const BalloonPlacement placed = placeBalloon({380, 100}, {200, 50}, screen, StemShape{});
    EXPECT_TRUE(screen.contains(placed.window));
    EXPECT_EQ(placed.window.left() + placed.stemTipX, 200);
}

} // namespace
