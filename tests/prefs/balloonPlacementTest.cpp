/*
 * Checks placeBalloon, which takes a balloon body's size, the spot its stem must point at, the
 * screen that holds the spot, a stem shape and optionally areas to keep uncovered, and returns the
 * window rectangle, the body inside it, the stem tip's x relative to the window, the stem height
 * and whether the stem hangs below the body. Each case in both suites asserts that the window
 * stays on the screen and that the stem tip lands exactly on the spot. The keep-clear suite also
 * checks that neither the body nor the rows the stem crosses meet any of the given areas.
 */
#include "prefs/help/balloonPlacement.h"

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

    // The spot and size are printed on failure so an off-screen window shows where it went.
    EXPECT_TRUE(c.screen.contains(placed.window)) << placed.window.x() << ',' << placed.window.y();
    // With no areas to keep clear, the stem keeps its default height, so the window is the body
    // plus that stem.
    EXPECT_EQ(placed.window.size(), QSize(300, 120 + stem.height));
    EXPECT_EQ(placed.stemBelow, c.stemBelow);
    EXPECT_EQ(placed.window.left() + placed.stemTipX, c.spot.x());
    // QRect::bottom is top + height − 1, so a stem below makes the window's last row the spot's
    // row and the body sits above the spot.
    EXPECT_EQ(placed.stemBelow ? placed.window.bottom() : placed.window.top(), c.spot.y());
    // A tip right of the body's middle means the body extends leftwards; for example, at x 1900 on
    // the 1920-wide screen a 300-wide body has no room to the right.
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

// The 380-wide body has only 200 pixels on either side of the spot at x 200 on a 400-wide screen,
// so the window is shifted to fit, and the tip still lands at x 200 through stemTipX.
TEST(BalloonPlacement, ABalloonWiderThanTheRoomOnEitherSideIsPushedOntoTheScreen)
{
    const QRect screen(0, 0, 400, 300);
    const BalloonPlacement placed = placeBalloon({380, 100}, {200, 50}, screen, StemShape{});
    EXPECT_TRUE(screen.contains(placed.window));
    EXPECT_EQ(placed.window.left() + placed.stemTipX, 200);
}

// Areas the balloon must leave uncovered: the buttons along a window's bottom edge.
struct KeepClearCase {
    const char* name;
    QPoint spot;
    QList<QRect> keepClear;
    bool stemBelow;
    bool longerStem; // the body had to rise over the spot
};

class BalloonKeepsClear : public ::testing::TestWithParam<KeepClearCase> {};

TEST_P(BalloonKeepsClear, NeitherBodyNorStemCoversTheAreasAndTheTipStaysOnTheSpot)
{
    const KeepClearCase& c = GetParam();
    const QSize body(300, 100);
    const StemShape stem;
    // The screen is always kPrimary here; only the spot and the areas vary.
    const BalloonPlacement placed = placeBalloon(body, c.spot, kPrimary, stem, c.keepClear);

    EXPECT_TRUE(kPrimary.contains(placed.window));
    EXPECT_EQ(placed.body.size(), body);
    EXPECT_TRUE(placed.window.contains(placed.body));
    EXPECT_EQ(placed.stemBelow, c.stemBelow);
    // The stem grows past its default height only when the body could not sit right beside the
    // spot.
    EXPECT_EQ(placed.stemHeight > stem.height, c.longerStem);
    EXPECT_EQ(placed.window.height(), body.height() + placed.stemHeight);
    EXPECT_EQ(placed.window.left() + placed.stemTipX, c.spot.x());
    EXPECT_EQ(placed.stemBelow ? placed.window.bottom() : placed.window.top(), c.spot.y());
    // The stem fills the rows between body and spot, leaning no further than its base.
    const int tip = placed.window.left() + placed.stemTipX;
    // Below the body, the stem starts on the row after the body's last row; above it, the stem
    // starts at the window's top.
    const int stemTop = placed.stemBelow ? placed.body.bottom() + 1 : placed.window.top();
    // The band runs from tip − 2·halfBase to tip + 2·halfBase, which covers any lean the stem
    // could take towards the body.
    const QRect stemRows(tip - 2 * stem.halfBase, stemTop, 4 * stem.halfBase + 1,
                         placed.stemHeight);
    for (const QRect& area : c.keepClear) {
        EXPECT_FALSE(area.intersects(placed.body)) << area.x() << ',' << area.y();
        EXPECT_FALSE(area.intersects(stemRows)) << area.x() << ',' << area.y();
    }
}

// A window's bottom row as the preferences window has it: Help on the left, Save and Close on the
// right, a note between them.
const QRect kHelp(416, 980, 88, 24);
// Save ends at x 886 and Close starts at 891, so the gap between them is too narrow for the stem
// band.
const QRect kSave(799, 980, 88, 24);
const QRect kClose(891, 980, 88, 24);

// In the fourth case the spot (560, 992) lies in the button row between Help (ends at 503) and
// Save (starts at 799), so the body must clear the row's top at 980 and needs a longer stem.
INSTANTIATE_TEST_SUITE_P(
    Balloons, BalloonKeepsClear,
    ::testing::Values(KeepClearCase{"nothing in the way hangs below as ever",
                                    {500, 300},
                                    {kHelp, kSave, kClose},
                                    false,
                                    false},
                      KeepClearCase{"just above the buttons turns upwards",
                                    {600, 900},
                                    {kHelp, kSave, kClose},
                                    true,
                                    false},
                      KeepClearCase{"a button below to the right hangs below to the left",
                                    {880, 560},
                                    {QRect(1000, 600, 100, 24)},
                                    false,
                                    false},
                      KeepClearCase{
                          "in the row itself, between the buttons, rises on a longer stem",
                          {560, 992},
                          {kHelp, kSave, kClose},
                          true,
                          true},
                      KeepClearCase{"an area elsewhere on the screen changes nothing",
                                    {500, 300},
                                    {QRect(1500, 900, 100, 30)},
                                    false,
                                    false}),
    caseName<KeepClearCase>);

} // namespace
