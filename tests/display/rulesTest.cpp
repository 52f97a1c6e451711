// The widget's geometry and counting rules as plain functions: placement, zoom, twips, hiding.

#include "display/hidingTime.h"
#include "display/placement.h"
#include "display/twips.h"
#include "display/zoom.h"
#include "testSupport.h"

namespace {

// One placement question: the current place, the screen size, the desktop over all screens and the
// stored lock and hiding settings. It also holds the place, orientation and hidden flag expected
// back.
struct PlacementCase {
    const char* name;
    QPoint current;
    QSize screen;
    QRect desktop; // null: the screen alone
    PlacementSettings settings;
    QPoint expected;
    bool landscape;
    bool hidden;
};

// Lets GoogleTest print a case by its name alone instead of its raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* out)
{
    *out << c.name;
}

// Parameterised by PlacementCase; Places runs once per case.
class PlacementRule : public ::testing::TestWithParam<PlacementCase> {};

// A landscape and a portrait screen of the same size.
const QSize kWide(1920, 1080);
const QSize kTall(1080, 1920);

// No lock and no hiding, so the current place is only held inside the screen.
PlacementSettings none()
{
    return {};
}

// The offsets are strings as read from the settings file, so an empty one stands for nothing
// stored.
PlacementSettings landscapeLock(const char* x, const char* y)
{
    PlacementSettings s;
    s.widgetLandscape = QStringLiteral("1");
    s.landscapeHoffset = QString::fromLatin1(x);
    s.landscapeYoffset = QString::fromLatin1(y);
    return s;
}

PlacementSettings portraitLock(const char* x, const char* y)
{
    PlacementSettings s;
    s.widgetPortrait = QStringLiteral("1");
    s.portraitHoffset = QString::fromLatin1(x);
    s.portraitYoffset = QString::fromLatin1(y);
    return s;
}

// Per the cases, "1" hides in portrait and "2" in landscape.
PlacementSettings hiddenIn(const char* aspect)
{
    PlacementSettings s;
    s.aspectHidden = QString::fromLatin1(aspect);
    return s;
}

TEST_P(PlacementRule, Places)
{
    const PlacementCase& c = GetParam();
    // A null desktop means the screen alone at the origin; the second-screen cases pass a wider
    // desktop.
    const QRect desktop = c.desktop.isNull() ? QRect(QPoint(), c.screen) : c.desktop;
    // A lock applies only in its own orientation. A landscape lock with one empty offset keeps the
    // current place, while a portrait lock with both offsets empty gives (0, 0). Locked places are
    // still held on the screen.
    const Placement place = placeOnScreen(c.current, c.screen, desktop, c.settings);
    // The cases show the hold: x below 0 goes to 10 and y below 0 to 0. Up to 50 from the
    // desktop's right or bottom edge stays, but closer moves the form to 150 from that edge. For
    // example, 1871 on 1920 becomes 1770, and 3800 on a 3840 desktop becomes 3690.
    EXPECT_EQ(place.position, c.expected);
    // A square screen counts as portrait.
    EXPECT_EQ(place.landscape, c.landscape);
    EXPECT_EQ(place.hidden, c.hidden);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementRule,
    ::testing::Values(
        PlacementCase{"inside stays", {500, 300}, kWide, {}, none(), {500, 300}, true, false},
        PlacementCase{"left edge itself stays", {0, 0}, kWide, {}, none(), {0, 0}, true, false},
        PlacementCase{"past the left edge", {-1, 300}, kWide, {}, none(), {10, 300}, true, false},
        PlacementCase{"past the top edge", {500, -1}, kWide, {}, none(), {500, 0}, true, false},
        PlacementCase{"fifty from the right stays", {1870, 300}, kWide, {}, none(), {1870, 300}, true, false},
        PlacementCase{"forty-nine from the right", {1871, 300}, kWide, {}, none(), {1770, 300}, true, false},
        PlacementCase{"fifty from the bottom stays", {500, 1030}, kWide, {}, none(), {500, 1030}, true, false},
        PlacementCase{"forty-nine from the bottom", {500, 1031}, kWide, {}, none(), {500, 930}, true, false},
        PlacementCase{"far off both ways", {-5000, 9000}, kWide, {}, none(), {10, 930}, true, false},
        PlacementCase{"landscape lock", {500, 300}, kWide, {}, landscapeLock("100", "200"), {100, 200}, true, false},
        PlacementCase{"landscape lock needs a stored place", {500, 300}, kWide, {}, landscapeLock("", "200"), {500, 300}, true, false},
        PlacementCase{"landscape lock is not used in portrait", {500, 300}, kTall, {}, landscapeLock("100", "200"), {500, 300}, false, false},
        PlacementCase{"portrait lock", {500, 300}, kTall, {}, portraitLock("40", "60"), {40, 60}, false, false},
        PlacementCase{"portrait lock with nothing stored", {500, 300}, kTall, {}, portraitLock("", ""), {0, 0}, false, false},
        PlacementCase{"a locked place is held on the screen too", {500, 300}, kWide, {}, landscapeLock("1900", "-20"), {1770, 0}, true, false},
        PlacementCase{"a huge stored place", {500, 300}, kWide, {}, landscapeLock("1e20", "-1e308"), {1770, 0}, true, false},
        PlacementCase{"square screen is portrait", {500, 300}, {1000, 1000}, {}, none(), {500, 300}, false, false},
        PlacementCase{"hidden in portrait, turned", {500, 300}, kTall, {}, hiddenIn("1"), {500, 300}, false, true},
        PlacementCase{"hidden in portrait, wide", {500, 300}, kWide, {}, hiddenIn("1"), {500, 300}, true, false},
        PlacementCase{"hidden in landscape", {500, 300}, kWide, {}, hiddenIn("2"), {500, 300}, true, true},
        PlacementCase{"second screen to the right", {2500, 300}, kWide, QRect(0, 0, 3840, 1080), none(), {2500, 300}, true, false},
        PlacementCase{"second screen to the left", {-1500, 300}, kWide, QRect(-1920, 0, 3840, 1080), none(), {-1500, 300}, true, false},
        PlacementCase{"past a desktop of two", {3800, 300}, kWide, QRect(0, 0, 3840, 1080), none(), {3690, 300}, true, false}),
    caseName<PlacementCase>);
// clang-format on

TEST(ZoomRule, ClampStepAndWhichTurnsResize)
{
    // Zoom is held between 0.05 and 1.2, with both ends included.
    const struct {
        double zoom, expected;
    } clamps[] = {{0.5, 0.5}, {0.05, 0.05}, {0.04, 0.05}, {-1, 0.05},
                  {1.2, 1.2}, {1.21, 1.2},  {99, 1.2}};
    for (const auto& c : clamps) EXPECT_DOUBLE_EQ(clampedZoom(c.zoom), c.expected) << c.zoom;

    // Each wheel line changes zoom by 0.02, so 0.5 with 3 lines gives 0.56; reversed flips the
    // direction, and zero lines leave it unchanged.
    const struct {
        int lines;
        bool reversed;
        double expected;
    } steps[] = {{-1, false, 0.48}, {1, false, 0.52}, {-1, true, 0.52},
                 {3, false, 0.56},  {-3, true, 0.56}, {0, false, 0.5}};
    for (const auto& c : steps)
        EXPECT_NEAR(zoomAfterWheel(0.5, c.lines, c.reversed), c.expected, 1e-12)
            << c.lines << c.reversed;

    // Ctrl must be held, and Alt may be added but Shift may not. The left and middle buttons stop
    // the resize, while the back button does not.
    const struct {
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        bool resizes;
    } turns[] = {
        {Qt::NoButton, Qt::ControlModifier, true},
        {Qt::NoButton, Qt::ControlModifier | Qt::AltModifier, true},
        {Qt::NoButton, Qt::NoModifier, false},
        {Qt::NoButton, Qt::ControlModifier | Qt::ShiftModifier, false},
        {Qt::LeftButton, Qt::ControlModifier, false},
        {Qt::MiddleButton, Qt::ControlModifier, false},
        {Qt::BackButton, Qt::ControlModifier, true},
    };
    for (const auto& c : turns)
        EXPECT_EQ(ctrlWheelAlone(c.buttons, c.modifiers), c.resizes)
            << int(c.buttons) << " " << int(c.modifiers);
}

TEST(TwipsRule, PerPixelAndConversions)
{
    // The factor is 1440 twips per inch over the dpi, e.g. 1440 / 120 = 12; a zero or negative dpi
    // gives 15.
    const struct {
        int dpi;
        float perPixel;
    } factors[] = {{96, 15.0f}, {120, 12.0f}, {144, 10.0f}, {192, 7.5f}, {0, 15.0f}, {-5, 15.0f}};
    for (const auto& c : factors) EXPECT_FLOAT_EQ(twipsPerPixelFor(c.dpi), c.perPixel) << c.dpi;

    // Pixels are twips over perPixel, with halves rounded away from zero. For example, 1150 / 8 =
    // 143.75 gives 144, and -7.5 / 15 = -0.5 gives -1. A perPixel of 0 is taken as 15, so 240
    // gives 16.
    const struct {
        double twips;
        qint32 perPixel;
        int pixels;
    } conversions[] = {
        {9090, 15, 606}, {1150, 15, 77}, {1150, 8, 144}, {240, 0, 16}, // 0: not yet measured
        {22.5, 15, 2},   {7.5, 15, 1},                                 // halves round up
        {-7.5, 15, -1},
    };
    for (const auto& c : conversions)
        EXPECT_EQ(twipsToPixels(c.twips, c.perPixel), c.pixels) << c.twips << " at " << c.perPixel;
    // The reverse multiplies and also takes 0 as 15, so 10 pixels give 150.
    EXPECT_DOUBLE_EQ(pixelsToTwips(606, 15), 9090);
    EXPECT_DOUBLE_EQ(pixelsToTwips(10, 0), 150);
}

TEST(HidingRule, MinutesForEachSetting)
{
    // "0" to "5" map to 1, 5, 10, 20, 30 and 60 minutes. The match is on the exact text, so a
    // leading blank or a decimal form gives no time.
    const struct {
        const char* setting;
        std::optional<qint16> minutes;
    } cases[] = {{"0", 1},
                 {"1", 5},
                 {"2", 10},
                 {"3", 20},
                 {"4", 30},
                 {"5", 60},
                 {"6", std::nullopt},
                 {"", std::nullopt},
                 {" 1", std::nullopt},
                 {"1.0", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(hidingMinutesFor(QString::fromLatin1(c.setting)), c.minutes) << c.setting;
}

} // namespace
