/*
 * Checks how the program measures the screen and how it places and hides the widget on it. Each
 * test sets the fake platform's screen size, dots per inch or desktop rectangle before calling
 * determineScreenDimensions or startWith. Measurements land in globals such as gblTwipsPerPixelX.
 * Placement is read back from planetWindow and gblOrientation, and hiding from the picture
 * widget's opacity. The turn tests change the fake screen after start-up and call the rotation
 * timer's handler by hand, counting paints through an event filter.
 */
#include "app/frmTimer.h"
#include "core/globals.h"
#include "display/cwPlanet.h"
#include "display/screen.h"
#include "graphics/shapedForm.h"
#include "testSupport.h"

#include <QEvent>
#include <QTest>

namespace {

class Screen : public ZavoziTest {};

TEST_F(Screen, MeasuresPixelsAndTwips)
{
    const struct {
        QSize screen;
        int dpi;
        // Expected twips per pixel, and the screen's width and height in twips.
        int twipsPerPixel, widthTwips, heightTwips;
    } cases[] = {
        {{1920, 1080}, 96, 15, 28800, 16200},
        {{1920, 1080}, 120, 12, 23040, 12960},
        {{3840, 2160}, 192, 8, 30720, 17280}, // 7.5 rounds to the even 8
        {{1080, 1920}, 96, 15, 16200, 28800},
        {{1920, 1080}, 0, 15, 28800, 16200}, // no dots per inch: the platform's own 15
    };
    for (const auto& c : cases) {
        fake().screen = c.screen;
        fake().dpiX = fake().dpiY = c.dpi;
        // Every case re-measures into the same globals.
        determineScreenDimensions();
        EXPECT_EQ(gblTwipsPerPixelX, c.twipsPerPixel) << c.dpi;
        EXPECT_EQ(gblTwipsPerPixelY, c.twipsPerPixel);
        // Width in twips is pixels times the factor, e.g. 1920 × 12 = 23040.
        EXPECT_EQ(gblScreenWidthTwips, c.widthTwips);
        EXPECT_EQ(gblScreenHeightTwips, c.heightTwips);
        EXPECT_EQ(gblOldScreenWidthPixels, c.screen.width());
        EXPECT_EQ(gblOldScreenHeightPixels, c.screen.height());
    }
}

TEST_F(Screen, TwipsOverflowStopsTheMeasurement)
{
    // 200000000 × 15 = 3,000,000,000, which does not fit a 32-bit int.
    fake().screen = QSize(200000000, 1080);
    fake().dpiX = fake().dpiY = 96;
    determineScreenDimensions();
    // The height is measured before the width, so it still holds 1080 × 15.
    EXPECT_EQ(gblScreenHeightTwips, 16200);
    EXPECT_EQ(gblScreenWidthTwips, 0) << "the failing step and those after it are skipped";
    EXPECT_EQ(gblOldScreenWidthPixels, 0);
    ASSERT_EQ(fake().messageBoxes.size(), 1);
    EXPECT_TRUE(fake().messageBoxes[0].text.startsWith(
        "Error 6 (Overflow) in procedure determineScreenDimensions"));
}

// One start-up: screen size and settings text in; expected place, orientation text and whether the
// picture is transparent out.
struct PlacementCase {
    const char* name;
    QSize screen;
    QByteArray settings;
    QPoint expected;
    const char* orientation;
    bool transparent;
};

// Joins the ZavoziTest fixture with the parameter interface.
class Placement : public ZavoziTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, PlacesTheWidget)
{
    const PlacementCase& c = GetParam();
    fake().screen = c.screen;
    startWith(c.settings);
    // left and top are truncated to int before comparing.
    EXPECT_EQ(QPoint(int(planetWindow().left()), int(planetWindow().top())), c.expected) << c.name;
    EXPECT_EQ(gblOrientation, c.orientation) << c.name;
    // Zero opacity is how a picture hidden in the current orientation shows.
    EXPECT_EQ(gblImageWidget->opacity() == 0.0, c.transparent) << c.name;
}

const QSize kLandscape(1920, 1080);
const QSize kPortrait(1080, 1920);

// clang-format off
const PlacementCase kPlacementCases[] = {
    {"stored place kept", kLandscape, "maximiseFormX=300\r\nmaximiseFormY=200\r\n", {300, 200}, "landscape", false},
    {"negative pulled in", kLandscape, "maximiseFormX=-30\r\nmaximiseFormY=-5\r\n", {10, 0}, "landscape", false},
    {"past the right edge", kLandscape, "maximiseFormX=1900\r\n", {1770, 0}, "landscape", false},
    {"at the limit stays", kLandscape, "maximiseFormX=1870\r\n", {1870, 0}, "landscape", false},
    {"past the bottom", kLandscape, "maximiseFormY=1050\r\n", {0, 930}, "landscape", false},
    {"square is portrait", QSize(1200, 1200), "", {0, 0}, "portrait", false},
    {"landscape lock", kLandscape,
     "maximiseFormX=5\r\nwidgetLandscape=1\r\nlandscapeHoffset=700\r\nlandscapeYoffset=400\r\n", {700, 400}, "landscape", false},
    {"landscape lock, empty left", kLandscape,
     "maximiseFormX=5\r\nmaximiseFormY=6\r\nwidgetLandscape=1\r\nlandscapeYoffset=400\r\n", {5, 6}, "landscape", false},
    {"portrait lock, empty offsets", kPortrait, "maximiseFormX=500\r\nmaximiseFormY=600\r\nwidgetPortrait=1\r\n", {0, 0}, "portrait", false},
    {"portrait lock ignored in landscape", kLandscape,
     "maximiseFormX=500\r\nwidgetPortrait=1\r\nportraitHoffset=9\r\n", {500, 0}, "landscape", false},
    {"hidden in landscape", kLandscape, "maximiseFormX=300\r\naspectHidden=2\r\n", {300, 0}, "landscape", true},
    {"landscape hiding on portrait", kPortrait, "aspectHidden=2\r\n", {0, 0}, "portrait", false},
    {"hidden in portrait", kPortrait, "aspectHidden=1\r\n", {0, 0}, "portrait", true},
    {"4K screen", QSize(3840, 2160), "maximiseFormX=3000\r\nmaximiseFormY=2000\r\n", {3000, 2000}, "landscape", false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, Placement, ::testing::ValuesIn(kPlacementCases),
                         caseName<PlacementCase>);

// Counts the paints a window gets: rendering it for a look would repaint it anyway, so whether
// the program itself asked for a paint is seen only here.
class PaintCounter : public QObject {
public:
    // Counting starts at construction, so paints from before it are left out.
    explicit PaintCounter(QWidget* window) { window->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        // The base filter lets the paint through, so counting does not change what is drawn.
        return QObject::eventFilter(watched, event);
    }
};

// A screen turn: the size before and after, the settings, and the place expected after the turn.
struct TurnCase {
    const char* name;
    QSize before, after;
    QByteArray settings;
    QPoint placed;
};

// Names the case in GoogleTest's output.
void PrintTo(const TurnCase& c, std::ostream* out)
{
    *out << c.name;
}

class ScreenTurn : public ZavoziTest, public ::testing::WithParamInterface<TurnCase> {};

// The picture must go the moment the screen turns to the orientation it hides in, not at the next
// paint something else happens to cause; a stale picture would also keep catching clicks.
TEST_P(ScreenTurn, HidingOrientationRepaintsAtOnce)
{
    const TurnCase& c = GetParam();
    fake().screen = c.before;
    startWith(c.settings);
    QWidget* window = planetWindow().window();
    ASSERT_TRUE(window && window->isVisible());
    // Waits up to 5 s for a non-empty input region, that is, for the picture to be drawn and
    // catching clicks.
    ASSERT_TRUE(QTest::qWaitFor([] { return !planetWindow().inputRegion().isEmpty(); }, 5000))
        << "the picture shows before the turn";
    ASSERT_GT(gblImageWidget->opacity(), 0.0);

    // Created only after the picture shows, so only paints caused by the turn count.
    PaintCounter counter(window);
    fake().screen = c.after;
    // Runs the rotation timer's handler directly instead of waiting for its interval.
    gblFrmTimer->rotationTimer_Timer();
    // The new orientation's lock applies; without one, the old place stays.
    EXPECT_EQ(QPoint(int(planetWindow().left()), int(planetWindow().top())), c.placed);
    EXPECT_EQ(gblImageWidget->opacity(), 0.0);
    EXPECT_TRUE(QTest::qWaitFor([&counter] { return counter.paints > 0; }, 2000))
        << "the transparent picture is painted without waiting for another cause";
    EXPECT_TRUE(planetWindow().inputRegion().isEmpty()) << "clicks go through where it was";
}

// clang-format off
const TurnCase kTurnCases[] = {
    {"to portrait, portrait lock", QSize(1920, 1080), QSize(1080, 1920),
     "maximiseFormX=300\r\nmaximiseFormY=200\r\naspectHidden=1\r\n"
     "widgetPortrait=1\r\nportraitHoffset=100\r\nportraitYoffset=700\r\n",
     {100, 700}},
    {"to portrait, no lock", QSize(1920, 1080), QSize(1080, 1920),
     "maximiseFormX=300\r\nmaximiseFormY=200\r\naspectHidden=1\r\n", {300, 200}},
    {"to landscape", QSize(1080, 1920), QSize(1920, 1080),
     "maximiseFormX=300\r\nmaximiseFormY=200\r\naspectHidden=2\r\n"
     "widgetLandscape=1\r\nlandscapeHoffset=900\r\nlandscapeYoffset=50\r\n",
     {900, 50}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, ScreenTurn, ::testing::ValuesIn(kTurnCases), caseName<TurnCase>);

TEST_F(Screen, WidgetOnASecondScreenStaysThere)
{
    // With the desktop 3840 wide, x = 2500 is well inside it, so the form stays.
    fake().desktop = QRect(0, 0, 3840, 1080); // a second 1920 x 1080 screen on the right
    startWith("maximiseFormX=2500\r\nmaximiseFormY=300\r\n");
    EXPECT_EQ(planetWindow().left(), 2500);
    EXPECT_EQ(planetWindow().top(), 300);
}

} // namespace
