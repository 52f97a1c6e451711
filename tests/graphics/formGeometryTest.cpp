// The rule that puts a form's native window over the part of the form that is drawn, while the
// form's place (what the settings store) keeps its meaning.

#include "graphics/formGeometry.h"

#include <gtest/gtest.h>

namespace {

// The planet's square at a zoom, in the form's coordinates: 570 design pixels, 15 and 27 in.
QRectF planetAt(double zoom)
{
    return {15 * zoom, 27 * zoom, 570 * zoom, 570 * zoom};
}

TEST(FormGeometry, TheWindowCoversThePictureAndLittleMore)
{
    const struct {
        const char* name;
        QRectF drawn;
        QRect area;
    } cases[] = {
        {"planet at 100 %: whole pixels, nothing more", planetAt(1.0), {15, 27, 570, 570}},
        {"planet at 50 %: halves round out", planetAt(0.5), {7, 13, 287, 287}},
        {"planet at 20 %: only the top between pixels", planetAt(0.2), {3, 5, 114, 116}},
        {"planet at 10 %: sums that are not quite whole", planetAt(0.1), {1, 2, 59, 59}},
        {"planet at 120 %", planetAt(1.2), {18, 32, 684, 686}},
        {"planet at 5 %", planetAt(0.05), {0, 1, 31, 30}},
        {"the About picture at its own size", {0, 0, 350, 675}, {0, 0, 350, 675}},
        {"nothing drawn still leaves a window", {40.5, 20, 0, 0}, {40, 20, 2, 1}},
        {"left of and above the form's corner", {-10.5, -3, 20, 20}, {-11, -3, 22, 20}},
    };
    for (const auto& c : cases) {
        const QRect area = windowArea(c.drawn);
        EXPECT_EQ(area, c.area) << c.name;
        // A picture drawn there lands on whole pixels, its corner and its size rounded each on
        // its own: every one of them lies inside, and the window is less than three pixels more.
        const int right = qRound(c.drawn.left() - area.left()) + qRound(c.drawn.width());
        const int bottom = qRound(c.drawn.top() - area.top()) + qRound(c.drawn.height());
        EXPECT_LE(right, area.width()) << c.name;
        EXPECT_LE(bottom, area.height()) << c.name;
        EXPECT_LT(area.width(), c.drawn.width() + 3) << c.name;
        EXPECT_LT(area.height(), c.drawn.height() + 3) << c.name;
    }
}

TEST(FormGeometry, StoredPlacesAndWindowPlacesConvertBothWays)
{
    const struct {
        const char* name;
        QPoint stored; // the form's left and top, as the settings file holds them
        double zoom;
        QPoint window;
    } cases[] = {
        {"a settings file of before, at 100 %", {1300, 700}, 1.0, {1315, 727}},
        {"the same at 50 %", {1300, 700}, 0.5, {1307, 713}},
        {"the same at 120 %", {1300, 700}, 1.2, {1318, 732}},
        {"the corner at 10 %", {0, 0}, 0.1, {1, 2}},
        {"left of the screen at 20 %", {-30, -5}, 0.2, {-27, 0}},
        {"on a second screen at 75 %", {2500, 300}, 0.75, {2511, 320}},
    };
    for (const auto& c : cases) {
        const QRect area = windowArea(planetAt(c.zoom));
        EXPECT_EQ(windowPlaceOf(c.stored, area), c.window) << c.name;
        EXPECT_EQ(formPlaceOf(c.window, area), c.stored) << c.name;
    }
    // The window's place stays inside the window system's range, however far the form is.
    EXPECT_EQ(windowPlaceOf({32767, -32767}, windowArea(planetAt(1.0))), QPoint(32767, -32740));
}

} // namespace
