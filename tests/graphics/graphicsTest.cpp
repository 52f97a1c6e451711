// The widget graphics layer on its own: forms, widget lists, events, pictures, shapes, timers.

#include "graphics/alphaRegion.h"
#include "graphics/graphicsRoot.h"
#include "graphics/intervalTimer.h"
#include "graphics/paintContext.h"
#include "graphics/pictureCache.h"
#include "graphics/pictureOutlines.h"
#include "graphics/shapedForm.h"
#include "graphics/wheelLines.h"
#include "testSupport.h"

#include <QFile>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>

#include <vector>

namespace {

// A widget that records what reaches it and paints a square of its own colour.
class Probe : public WidgetObject, public WidgetEvents {
public:
    // Registering the probe as its own surface's event receiver is what routes the pointer events
    // and paints that the form hands to this surface into the overrides below.
    Probe() { mSurface.setEvents(this); }
    WidgetSurface& widget() override { return mSurface; }

    // One line per event, in the order they arrived, so a test can compare the whole list at once
    // and catch extra, missing or reordered events.
    QStringList seen;

    void W_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x,
                     float y) override
    {
        // The button and modifiers appear as their Qt enum values, so a right press with Shift
        // reads "down 2 33554432 50,10": RightButton is 2 and ShiftModifier is 0x02000000.
        seen << QStringLiteral("down %1 %2 %3,%4")
                    .arg(int(button))
                    .arg(int(modifiers))
                    .arg(x)
                    .arg(y);
    }
    void W_MouseWheel(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int rotation,
                      int lineOffset, float, float) override
    {
        // Records the turn as the form reported it and the line count derived from it. The wheel
        // test expects three turns of 40 to arrive as rotation 120 with line offset -1, so the
        // offset's sign is the opposite of the rotation's.
        seen << QStringLiteral("wheel %1 %2 %3 %4")
                    .arg(int(buttons))
                    .arg(int(modifiers))
                    .arg(rotation)
                    .arg(lineOffset);
    }
    // The scale is applied to the context before drawing, so a picture drawn at its own size comes
    // out scaled. A test that rounds 50 times the scale to get the copy's size relies on this.
    void W_Paint(PaintContext& cc, float, float, float, float) override
    {
        cc.scale(scale, scale);
        // A zero width and height draw the picture at its own size, so at scale 1 the 50 x 50
        // square covers only part of the 200 x 100 widget. An empty key skips drawing, so a probe
        // given no picture paints nothing.
        if (!picture.isEmpty()) cc.drawPicture(picture, 0, 0, 0, 0, true, 1.0);
    }

    QString picture;
    double scale = 1.0;

private:
    WidgetSurface mSurface;
};

// Records the events that reach the form itself rather than a widget. It has no press handler, so
// only releases, double clicks and keys appear here.
class FormProbe : public FormEvents {
public:
    QStringList seen;
    void DblClick() override { seen << QStringLiteral("dblclick"); }
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, float x, float y) override
    {
        seen << QStringLiteral("up %1 %2,%3").arg(int(button)).arg(x).arg(y);
    }
    void KeyDown(Qt::Key key, Qt::KeyboardModifiers modifiers) override
    {
        seen << QStringLiteral("key %1 %2").arg(int(key)).arg(int(modifiers));
    }
};

// Each test starts with a 400 x 300 form and one probe widget placed at (100, 50), 200 wide and
// 100 high. The form's events are recorded in events and the widget's in probe.
class Graphics : public ZavoziTest {
protected:
    void SetUp() override
    {
        ZavoziTest::SetUp();
        form = Cairo().forms().createForm(QStringLiteral("test form"), 400, 300);
        events = std::make_shared<FormProbe>();
        form->setEvents(events);
        probe = std::make_shared<Probe>();
        // With the probe's corner at (100, 50), a form point such as (150, 60) reaches the probe
        // as (50, 10), as the pointer tests expect.
        form->widgets().add(probe, QStringLiteral("probe"), QRectF(100, 50, 200, 100));
    }
    void TearDown() override
    {
        // The form is destroyed first, so settle() runs after its destruction and before the base
        // class's tear-down.
        form.reset();
        settle();
        ZavoziTest::TearDown();
    }
    // A 50 x 50 picture under the key "test square".
    PictureCache::AddResult addTestSquare()
    {
        // Goes through the shared cache from the graphics root, the same cache that paints look
        // pictures up in, so a probe told to draw "test square" finds this image.
        return Cairo().pictures().add(QStringLiteral("test square"),
                                      pictureFile(QStringLiteral("square.png"), {50, 50}));
    }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A release event carries no buttons still held, while a press or double click carries the
        // button itself. The global position is mapped from the window so the event is consistent
        // wherever the window sits.
        QMouseEvent event(type, at, form->window()->mapToGlobal(at), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton
                                                             : Qt::MouseButtons(button),
                          modifiers);
        // sendEvent delivers the event straight to the form's window, so no real pointer or window
        // manager is involved and the result is known as soon as the call returns.
        QCoreApplication::sendEvent(form->window(), &event);
    }
    void wheel(int units, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        // (150, 80) lies inside the probe's rectangle, which spans 100 to 300 across and 50 to 150
        // down, so the wheel events reach it.
        const QPointF at(150, 80);
        // Only the angle delta is set, vertically, with no pixel delta; 120 units make one notch.
        QWheelEvent event(at, form->window()->mapToGlobal(at), QPoint(), QPoint(0, units),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(form->window(), &event);
    }
    // A picture file of one colour with a transparent border, for the cache.
    QString pictureFile(const QString& name, QSize size)
    {
        // Gives a transparent 2 pixel border around a red interior. A 50 x 50 file therefore has a
        // 46 x 46 opaque core, so outlines and hit regions are smaller than the picture.
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter(&image).fillRect(QRect(QPoint(), size).adjusted(2, 2, -2, -2), Qt::red);
        const QString path = scratch() + QLatin1Char('/') + name;
        image.save(path);
        return path;
    }

    std::unique_ptr<ShapedForm> form;
    std::shared_ptr<FormProbe> events;
    std::shared_ptr<Probe> probe;
};

// The remainder carries between turns. For {360, -250}, 360 gives 3 lines and leaves 0; -250 gives
// -2 lines and leaves -10. For {-100, 90}, the remainder goes -100 and then -10, so neither turn
// reaches a whole line.
TEST(WheelLinesRule, WholeLinesAndTheRemainder)
{
    const struct {
        const char* name;
        std::vector<int> turns;
        std::vector<int> lines;
        int remainder;
    } cases[] = {
        {"one notch each way", {120, -120}, {1, -1}, 0},
        {"three thirds make a line", {40, 40, 40}, {0, 0, 1}, 0},
        {"the rest waits for the next turn", {200, 40}, {1, 1}, 0},
        {"a turn back cancels the rest", {60, -60}, {0, 0}, 0},
        {"a fast wheel gives several lines", {360, -250}, {3, -2}, -10},
        {"small turns away never add up to a line towards", {-100, 90}, {0, 0}, -10},
    };
    for (const auto& c : cases) {
        // A fresh accumulator for each case keeps one case's remainder out of the next.
        WheelLines wheel;
        std::vector<int> lines;
        for (int turn : c.turns) lines.push_back(wheel.add(turn));
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(wheel.remainder(), c.remainder) << c.name;
    }
}

namespace {

// A blue square ring of the given size with a faint glow along its left edge.
QImage ringPicture(int size = 20)
{
    // A 20 pixel ring has blue from 2 to 17 on both axes, a hole from 8 to 11, and an alpha 50
    // strip in columns 0 and 1.
    QImage ring(size, size, QImage::Format_ARGB32);
    ring.fill(Qt::transparent);
    QPainter painter(&ring);
    painter.fillRect(2, 2, size - 4, size - 4, QColor(0, 0, 255, 255));
    // Source composition makes the transparent fill below clear the blue to cut the hole; with the
    // default mode a transparent fill would leave the pixels as they were. The glow strip also
    // replaces pixels rather than blending.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(size * 2 / 5, size * 2 / 5, size / 5, size / 5, Qt::transparent);
    painter.fillRect(0, 0, 2, size, QColor(0, 0, 0, 50));
    return ring;
}

} // namespace

TEST(AlphaRegionRule, OnlyThePixelsThatShow)
{
    const QImage ring = ringPicture();
    // RGB32 has no alpha channel, so every pixel must count as shown.
    QImage opaque(10, 6, QImage::Format_RGB32);
    opaque.fill(Qt::white);

    const struct {
        const char* name;
        // A reference is enough because ring and opaque outlive the table.
        const QImage& image;
        int threshold;
        QPoint point;
        bool in;
    } cases[] = {
        {"painted pixel", ring, 0, {3, 3}, true},
        {"the hole lets the pointer through", ring, 0, {9, 9}, false},
        {"transparent corner", ring, 0, {19, 19}, false},
        {"a faint glow counts without a threshold", ring, 0, {0, 5}, true},
        {"a faint glow is left out above the threshold", ring, 96, {0, 5}, false},
        {"the painted part stays above the threshold", ring, 96, {17, 17}, true},
        {"a picture without alpha shows whole", opaque, 0, {9, 5}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(alphaRegion(c.image, c.threshold).contains(c.point), c.in) << c.name;
    // Both a null image and a fully transparent one must give an empty region rather than a
    // spurious rectangle.
    EXPECT_TRUE(alphaRegion(QImage()).isEmpty());
    QImage clear(8, 8, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    EXPECT_TRUE(alphaRegion(clear).isEmpty());
}

// The region is worked out several pixels at a time: every pixel of a picture whose rows are not
// a multiple of four long is in it exactly when its alpha is above the threshold, alphas at and
// next to the threshold and the row ends included.
TEST(AlphaRegionRule, EveryPixelAboveTheThresholdAndNoOther)
{
    // 37 pixels is nine groups of four plus one, so each row ends with a pixel left over after the
    // grouped work.
    QImage picture(37, 23, QImage::Format_ARGB32);
    // The values sit at and on both sides of each tested threshold: 0 and 1 around 0, 95 to 97
    // around 96, 254 and 255 around 254.
    const int alphas[] = {0, 1, 95, 96, 97, 254, 255, 0, 0, 255, 255, 255, 7};
    quint32 seed = 12345;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // A fixed linear congruential seed makes the picture the same on every run, so a
            // failure can be reproduced.
            seed = seed * 1103515245u + 12345u;
            // Long runs as well as single pixels: most rows repeat the row above.
            const int alpha = y % 3 == 2 ? alphas[(x / 5) % 13] : alphas[(seed >> 16) % 13];
            picture.setPixel(x, y, qRgba(200, 100, 50, alpha));
        }
    // The premultiplied copy checks that the region does not depend on the storage format. pixel()
    // returns the alpha unchanged in both.
    for (const QImage& image :
         {picture, picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)}) {
        for (const int threshold : {0, 96, 254}) {
            const QRegion region = alphaRegion(image, threshold);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    ASSERT_EQ(region.contains(QPoint(x, y)), qAlpha(image.pixel(x, y)) > threshold)
                        << x << "," << y << " threshold " << threshold;
            // The region must not spill one pixel past the last column.
            EXPECT_FALSE(region.contains(QPoint(image.width(), 0)));
        }
    }
}

// Whether a copy's outline was started ahead on a thread of its own or not, it is the region of
// that copy's pixels at the threshold asked for.
TEST(PictureOutlinesRule, EachCopyGetsTheRegionOfItsOwnPixels)
{
    // At 64 pixels there is enough work that preparing ahead can still be running when the region
    // is asked for.
    const QImage ring = ringPicture(64);
    const struct {
        const char* name;
        std::vector<int> prepared; // thresholds started before the region is asked for
        int asked;
    } cases[] = {
        {"started before it is asked for", {0}, 0},
        {"worked out at once when not started", {}, 0},
        {"started twice, worked out once", {96, 96}, 96},
        {"started for another threshold", {0}, 96},
    };
    // Fresh outlines for each case, so one case's prepared work cannot answer another's request.
    for (const auto& c : cases) {
        PictureOutlines outlines;
        for (int threshold : c.prepared) outlines.prepare(ring, threshold);
        EXPECT_EQ(outlines.region(ring, c.asked), alphaRegion(ring, c.asked)) << c.name;
        // The second request must return the same result as the first, whether it comes from
        // stored work or is computed again.
        EXPECT_EQ(outlines.region(ring, c.asked), alphaRegion(ring, c.asked))
            << c.name << ", asked again";
    }

    // Painting on a copy whose work is under way makes it another copy, with its own region.
    PictureOutlines outlines;
    // The copy shares the ring's pixel data until it is painted. fill() then detaches it into a
    // separate image, while the work already started still belongs to the unchanged ring.
    QImage copy = ring;
    outlines.prepare(copy, 0);
    copy.fill(Qt::transparent);
    EXPECT_TRUE(outlines.region(copy, 0).isEmpty());
    EXPECT_EQ(outlines.region(ring, 0), alphaRegion(ring, 0));

    // More copies than are kept: work dropped from the store finishes unseen, and every copy
    // still gets its region; work still running when the outlines go is waited for.
    std::vector<QImage> sizes;
    // Twenty distinct sizes, from 30 to 49, give twenty separate images to prepare.
    for (int size = 30; size < 50; ++size) sizes.push_back(ringPicture(size));
    for (const QImage& each : sizes) outlines.prepare(each, 0);
    for (const QImage& each : sizes)
        EXPECT_EQ(outlines.region(each, 0), alphaRegion(each, 0)) << each.width();
    // This work is left running when the test ends, so destroying the outlines has to wait for it.
    outlines.prepare(ringPicture(300), 0);
}

// A copy lands one to one on device pixels at every pixel ratio, even for a painter set to
// smooth pictures: the drawn pixels are the copy's, at the place the paint reports.
TEST_F(Graphics, PicturesAreDrawnPixelForPixelAtEveryRatio)
{
    ASSERT_EQ(addTestSquare(), PictureCache::AddResult::Added);
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        // The target is given in device pixels, so at ratio 1.5 it is 300 x 225 for a 200 x 150
        // logical area.
        QImage target(QSize(200, 150) * ratio, QImage::Format_ARGB32_Premultiplied);
        target.setDevicePixelRatio(ratio);
        target.fill(Qt::transparent);
        std::vector<PaintContext::PaintedPicture> painted;
        {
            QPainter painter(&target);
            // Smooth transforms and a fractional translation place the picture between device
            // pixels. The paint context must still draw the copy one to one rather than resample
            // it.
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.translate(7.3, 5.1);
            PaintContext cc(painter, Cairo().pictures(), painted);
            cc.scale(0.7, 0.7);
            cc.drawPicture(QStringLiteral("test square"), 33, 17, 100, 100, true, 1.0);
        }
        ASSERT_EQ(painted.size(), 1u) << ratio;
        // The paint context reports the exact copy it drew and the device pixel where its corner
        // landed. Cutting that rectangle from the target should reproduce the copy.
        QImage copy = painted[0].image;
        const QRect place(painted[0].devicePos, copy.size());
        QImage drawn = target.copy(place);
        // Both ratios are set to 1, so they compare as plain pixel grids.
        drawn.setDevicePixelRatio(1.0);
        copy.setDevicePixelRatio(1.0);
        EXPECT_TRUE(drawn == copy) << "ratio " << ratio;
        // Every visible pixel of the target lies inside the reported place, so nothing was drawn
        // outside it.
        EXPECT_TRUE(place.contains(alphaRegion(target).boundingRect())) << "ratio " << ratio;
    }
}

// The outline of a new size is worked out while the picture is drawn; the shape that paint leaves
// is still exactly the region of the copy it drew, at each size in turn.
TEST_F(Graphics, TheShapeFollowsEachNewSizeInTheSamePaint)
{
    ASSERT_EQ(addTestSquare(), PictureCache::AddResult::Added);
    probe->picture = QStringLiteral("test square");
    form->show();
    // The sizes run 50, 30, 47 (46.5 rounds up) and 50 again. Returning to 1.0 checks that a size
    // whose outline was already made still gives the right shape.
    for (const double scale : {1.0, 0.6, 0.93, 1.0}) {
        probe->scale = scale;
        renderForm(*form);
        const QSize size(qRound(50 * scale), qRound(50 * scale));
        const QImage& copy = Cairo().pictures().scaledCopy(QStringLiteral("test square"), size);
        // The probe's corner sits at (100, 50), so the copy's own region is shifted there to
        // compare with the form's input region.
        EXPECT_EQ(form->inputRegion(), alphaRegion(copy).translated(100, 50)) << scale;
    }
}

TEST_F(Graphics, FlagChangesKeepTheWindowWhereItWasAndShown)
{
    form->move(300, 200);
    form->show();
    QWidget* window = form->window();
    const struct {
        const char* name;
        std::function<void()> change;
        bool tool, top, bottom;
    } cases[] = {
        {"taskbar button", [&] { form->setTaskbar(true); }, false, false, false},
        {"above the others", [&] { form->setStacking(Stacking::Top); }, false, true, false},
        {"among the others after above", [&] { form->setStacking(Stacking::Normal); }, false, false,
         false},
        {"below the others", [&] { form->setStacking(Stacking::Bottom); }, false, false, true},
        {"no taskbar button", [&] { form->setTaskbar(false); }, true, false, true},
        {"among the others after below", [&] { form->setStacking(Stacking::Normal); }, true, false,
         false},
    };
    // The changes are cumulative, so each case starts from the previous case's flags. Going from
    // "no taskbar button" while below the others shows the stacking hint surviving a taskbar
    // change. Changing a QWidget's window flags hides it, so the form must restore both its
    // position and its visibility each time.
    for (const auto& c : cases) {
        c.change();
        EXPECT_EQ(window->pos(), QPoint(300, 200)) << c.name;
        EXPECT_TRUE(form->isVisible()) << c.name;
        const Qt::WindowFlags flags = window->windowFlags();
        // Without a taskbar button the window type is Tool; the type is compared through the mask
        // because the other bits are hints.
        EXPECT_EQ((flags & Qt::WindowType_Mask) == Qt::Tool, c.tool) << c.name;
        EXPECT_EQ(bool(flags & Qt::WindowStaysOnTopHint), c.top) << c.name;
        EXPECT_EQ(bool(flags & Qt::WindowStaysOnBottomHint), c.bottom) << c.name;
        EXPECT_TRUE(flags & Qt::FramelessWindowHint) << c.name;
    }
}

TEST_F(Graphics, PositionsBeyondTheCoordinateRangeAreHeld)
{
    const struct {
        const char* name;
        float left, top;
        QPoint expected;
    } cases[] = {
        {"ordinary", 120.4f, -30.6f, {120, -31}},
        {"half rounds away from zero", 10.5f, -10.5f, {11, -11}},
        {"far right", 1e20f, 5, {32767, 5}},
        {"far up", 5, -1e30f, {5, -32767}},
        {"not a number", std::nanf(""), 7, {0, 7}},
    };
    // Positions round half away from zero and clamp to ±32767, and a NaN becomes 0, so
    // out-of-range input never reaches the window system.
    for (const auto& c : cases) {
        form->move(c.left, c.top);
        EXPECT_EQ(form->window()->pos(), c.expected) << c.name;
    }
    // Setting left and top separately must clamp the same way as move().
    form->setLeft(3e9f);
    form->setTop(-3e9f);
    EXPECT_EQ(form->window()->pos(), QPoint(32767, -32767));
}

TEST_F(Graphics, PointerEventsReachTheWidgetUnderThePointerAndTheForm)
{
    form->show();
    // (150, 60) is (50, 10) in the probe's coordinates, which is what the probe records.
    mouse(QEvent::MouseButtonPress, {150, 60}, Qt::RightButton, Qt::ShiftModifier);
    // (20, 20) is outside the probe. The press reaches no widget and the form records only the
    // release.
    mouse(QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton); // no widget there
    mouse(QEvent::MouseButtonRelease, {20, 20}, Qt::LeftButton);
    mouse(QEvent::MouseButtonDblClick, {150, 60}, Qt::LeftButton);
    // A right double click reaches the probe as a second plain press, while the left one reaches
    // the form as a double click and not the probe.
    mouse(QEvent::MouseButtonDblClick, {150, 60}, Qt::RightButton); // a second right press
    EXPECT_EQ(probe->seen, QStringList({QStringLiteral("down 2 33554432 50,10"),
                                        QStringLiteral("down 2 0 50,10")}));
    EXPECT_EQ(events->seen,
              QStringList({QStringLiteral("up 1 20,20"), QStringLiteral("dblclick")}));

    // keyClick sends a press and a release; the last recorded entry must be the press with its
    // modifier.
    QTest::keyClick(form->window(), Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(events->seen.last(),
              QStringLiteral("key %1 %2").arg(int(Qt::Key_F5)).arg(int(Qt::ControlModifier)));
}

TEST_F(Graphics, AWindowOverTheDrawnPartKeepsTheFormsCoordinates)
{
    // The probe at (100, 50) draws its 50 x 50 square; said to start a fifth of a pixel further,
    // the window covers it and two columns more, and paints, shapes and hears as the form would.
    ASSERT_EQ(addTestSquare(), PictureCache::AddResult::Added);
    probe->picture = QStringLiteral("test square");
    form->move(300, 200);
    form->setDrawnArea(QRectF(100.2, 50, 50, 50));
    // The drawn part is rounded outward so the window covers it, giving 52 columns from 100 where
    // the square spans 100.2 to 150.2.
    EXPECT_EQ(form->windowArea(), QRect(100, 50, 52, 50));
    form->show();
    QWidget* window = form->window();
    // The window sits at the form's place plus the area's corner: 300 + 100 and 200 + 50.
    EXPECT_EQ(window->geometry(), QRect(400, 250, 52, 50));
    EXPECT_EQ(QPointF(form->left(), form->top()), QPointF(300, 200));

    const QImage image = renderForm(*form);
    const QImage& copy =
        Cairo().pictures().scaledCopy(QStringLiteral("test square"), QSize(50, 50));
    EXPECT_EQ(form->inputRegion(), alphaRegion(copy)) << "the square starts at the window's corner";
    // The window's (25, 25) is the form's (125, 75), the middle of the square's red interior.
    EXPECT_EQ(image.pixel(25, 25), QColor(Qt::red).rgba());

    // The window corner is at form (100, 50), exactly the probe's corner, so window (10, 5)
    // reaches the probe as (10, 5). The form reports the release in its own coordinates, (110,
    // 55).
    mouse(QEvent::MouseButtonPress, {10, 5}, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, {10, 5}, Qt::RightButton);
    EXPECT_EQ(probe->seen, QStringList({QStringLiteral("down 2 0 10,5")}));
    EXPECT_EQ(events->seen, QStringList({QStringLiteral("up 2 110,55")}));

    // A move places the form; a new drawn part moves the window, never the form.
    form->move(10, 20);
    // The window follows the form's new place plus the unchanged area corner: (10 + 100, 20 + 50).
    EXPECT_EQ(window->pos(), QPoint(110, 70));
    form->setDrawnArea(QRectF(0, 0, 400, 300));
    // With the whole form as the drawn part, the window and the form coincide.
    EXPECT_EQ(window->geometry(), QRect(10, 20, 400, 300));
    EXPECT_EQ(QPointF(form->left(), form->top()), QPointF(10, 20));
    bool placed = false;
    form->whenPlaced([&] { placed = true; });
    EXPECT_TRUE(placed) << "without a window manager the place asked for is the place";
}

TEST_F(Graphics, WheelTurnsArriveAsWholeLines)
{
    form->show();
    // Each 40 is a third of a notch, so nothing reaches the probe until the third turn completes
    // 120.
    wheel(40);
    wheel(40);
    EXPECT_TRUE(probe->seen.isEmpty()) << "two thirds of a line are no line yet";
    wheel(40);
    // -240 is two whole notches, reported as the full rotation with line offset 2.
    wheel(-240);
    EXPECT_EQ(probe->seen,
              QStringList({QStringLiteral("wheel 0 %1 120 -1").arg(int(Qt::ControlModifier)),
                           QStringLiteral("wheel 0 %1 -240 2").arg(int(Qt::ControlModifier))}));
}

TEST_F(Graphics, PicturesAreCachedAndReportWhatWentWrong)
{
    PictureCache cache;
    const QString good = pictureFile(QStringLiteral("Good.png"), {40, 30});
    const QString broken = scratch() + QStringLiteral("/broken.png");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    // A missing file is reported as such rather than as undecodable.
    EXPECT_EQ(cache.add(QStringLiteral("missing"), scratch() + QStringLiteral("\\none.png")),
              PictureCache::AddResult::Missing);
    EXPECT_EQ(cache.add(QStringLiteral("broken"), broken), PictureCache::AddResult::Undecodable);
    // A file refused as undecodable leaves no entry under its key.
    EXPECT_FALSE(cache.contains(QStringLiteral("broken")));
    // A path in the system's form, in another letter case, finds the file.
    EXPECT_EQ(cache.add(QStringLiteral("good"), scratch() + QStringLiteral("\\GOOD.PNG")),
              PictureCache::AddResult::Added);
    // The size comes from the cached picture, not from any scaled copy.
    EXPECT_EQ(cache.size(QStringLiteral("good")), QSize(40, 30));

    // cacheKey identifies the image data, so an equal key after adding the same file again means
    // the existing decoded image was kept.
    const qint64 original = cache.scaledCopy(QStringLiteral("good"), {40, 30}).cacheKey();
    EXPECT_EQ(cache.add(QStringLiteral("good"), good), PictureCache::AddResult::Added);
    EXPECT_EQ(cache.scaledCopy(QStringLiteral("good"), {40, 30}).cacheKey(), original)
        << "the same unchanged file is not decoded again";
    // The copy has 20 x 15 pixels with a device pixel ratio of 2.0, so it stands for a 10 x 7.5
    // logical area.
    const QImage& half = cache.scaledCopy(QStringLiteral("good"), {20, 15}, 2.0);
    EXPECT_EQ(half.size(), QSize(20, 15));
    EXPECT_EQ(half.devicePixelRatio(), 2.0);
    // An unknown key gives a null image rather than failing.
    EXPECT_TRUE(cache.scaledCopy(QStringLiteral("nothing"), {20, 15}).isNull());
}

TEST_F(Graphics, PicturesShownOnRequestAreDecodedWhenFirstDrawn)
{
    PictureCache cache;
    const QString good = pictureFile(QStringLiteral("Later.png"), {40, 30});
    const QString broken = scratch() + QStringLiteral("/broken.png");
    const QString cut = scratch() + QStringLiteral("/cut.png");
    QFile::copy(good, cut);
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        QFile shortened(cut);
        ASSERT_TRUE(shortened.open(QIODevice::ReadWrite));
        // Removing 24 bytes keeps the header intact, so adding the file succeeds, but the pixel
        // data is incomplete.
        shortened.resize(shortened.size() - 24); // the header stays, the pixels' end goes
    }
    constexpr auto later = PictureCache::Decode::WhenFirstDrawn;
    EXPECT_EQ(cache.add(QStringLiteral("broken"), broken, later),
              PictureCache::AddResult::Undecodable)
        << "a file that is no picture is still refused at once";
    ASSERT_EQ(cache.add(QStringLiteral("later"), good, later), PictureCache::AddResult::Added);
    EXPECT_EQ(cache.size(QStringLiteral("later")), QSize(40, 30))
        << "the size comes from the header";
    const QImage& drawn = cache.scaledCopy(QStringLiteral("later"), {20, 15});
    EXPECT_EQ(drawn.size(), QSize(20, 15));
    // (10, 7) in the 20 x 15 copy lies in the red interior, so a nonzero value shows real pixels
    // were decoded.
    EXPECT_NE(drawn.pixel(10, 7), 0u) << "decoded when first drawn";

    ASSERT_EQ(cache.add(QStringLiteral("cut"), cut, later), PictureCache::AddResult::Added);
    // A file whose pixel data cannot be completed gives a null copy, so drawing it puts nothing on
    // screen.
    EXPECT_TRUE(cache.scaledCopy(QStringLiteral("cut"), {20, 15}).isNull()) << "draws nothing";
}

TEST_F(Graphics, PaintingDrawsScaledAndLetsThePointerInOnlyThere)
{
    ASSERT_EQ(addTestSquare(), PictureCache::AddResult::Added);
    probe->picture = QStringLiteral("test square");
    form->show();
    const QImage image = renderForm(*form);
    // The square covers form x 100 to 150, so (125, 75) is inside and (160, 75) is beyond its own
    // 50 pixels though still within the 200-wide widget.
    EXPECT_EQ(qAlpha(image.pixel(125, 75)), 255) << "drawn at the widget's place";
    EXPECT_EQ(qAlpha(image.pixel(160, 75)), 0) << "at its own size";
    EXPECT_EQ(qAlpha(image.pixel(50, 20)), 0);

    // What one paint put where, in device pixels.
    QImage target(400, 300, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    std::vector<PaintContext::PaintedPicture> painted;
    {
        QPainter painter(&target);
        PaintContext cc(painter, Cairo().pictures(), painted);
        cc.scale(0.5, 0.5);
        // At scale 0.5, the logical corner (40, 20) lands at device (20, 10), and the 100 x 100
        // box becomes the 50 x 50 copy that is recorded. Opacity 0.5 puts the alpha near 128.
        cc.drawPicture(QStringLiteral("test square"), 40, 20, 100, 100, true, 0.5);
        // A picture drawn with opacity 0 is not recorded, and neither is an unknown key, which is
        // why exactly one entry is expected.
        cc.drawPicture(QStringLiteral("test square"), 0, 0, 0, 0, true, 0.0); // invisible
        cc.drawPicture(QStringLiteral("no such picture"), 0, 0, 0, 0, true, 1.0);
    }
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].devicePos, QPoint(20, 10));
    EXPECT_EQ(painted[0].image.size(), QSize(50, 50));
    EXPECT_NEAR(qAlpha(target.pixel(45, 35)), 128, 2);
    // Device x 75 is past the copy's right edge at 20 + 50.
    EXPECT_EQ(qAlpha(target.pixel(75, 35)), 0);
}

TEST_F(Graphics, TextStaysInItsBoxAtItsAlignment)
{
    QImage target(200, 100, QImage::Format_ARGB32_Premultiplied);
    // Columns are scanned outermost, so first and last are the leftmost and rightmost ink columns,
    // and top is the smallest row that has any ink.
    const auto inkColumns = [&](Qt::Alignment alignment) {
        target.fill(Qt::transparent);
        std::vector<PaintContext::PaintedPicture> painted;
        QPainter painter(&target);
        PaintContext cc(painter, Cairo().pictures(), painted);
        cc.setFont(QStringLiteral("DejaVu Sans"), 10, true, false);
        cc.drawText(20, 10, 160, 80, QStringLiteral("version 1.0.0"), true, alignment, 1.0);
        // The painter is ended before the pixels are read, so all drawing has reached the target.
        painter.end();
        int first = -1, last = -1, top = -1;
        for (int x = 0; x < target.width(); ++x)
            for (int y = 0; y < target.height(); ++y)
                if (qAlpha(target.pixel(x, y)) > 0) {
                    if (first < 0) first = x;
                    last = x;
                    if (top < 0 || y < top) top = y;
                }
        return std::tuple{first, last, top};
    };
    const auto [leftFirst, leftLast, leftTop] = inkColumns(Qt::AlignLeft | Qt::AlignTop);
    const auto [rightFirst, rightLast, rightTop] = inkColumns(Qt::AlignRight | Qt::AlignBottom);
    // The box spans 20 to 180 across and 10 to 90 down. Left and top alignment must start the ink
    // within 10 columns of the left edge and above row 30.
    EXPECT_GE(leftFirst, 20);
    EXPECT_LT(leftFirst, 30);
    EXPECT_LT(leftTop, 30);
    // Right and bottom alignment must end the ink within the last 10 columns and start it below
    // row 60.
    EXPECT_LE(rightLast, 180);
    EXPECT_GT(rightLast, 170);
    EXPECT_GT(rightTop, 60);
}

TEST_F(Graphics, TimersSwitchedOnAgainKeepTheirInterval)
{
    // The timer starts disabled, as the next check confirms, so the interval only begins when it
    // is switched on.
    auto timer = New_c().newTimer(1000, false);
    int ticks = 0;
    timer->onTick = [&] { ++ticks; };
    EXPECT_FALSE(timer->isEnabled());
    timer->setEnabled(true);
    QTest::qWait(300);
    // Switching on again after 300 ms must not restart the count. The first tick then falls near
    // 1000 ms, inside the 1100 ms waited. A restart would move it to about 1300 ms, and no tick
    // would be seen.
    timer->setEnabled(true);
    QTest::qWait(800);
    EXPECT_EQ(ticks, 1) << "the second switch did not restart the second";
    timer->setEnabled(false);
    EXPECT_FALSE(timer->isEnabled());
}

} // namespace
