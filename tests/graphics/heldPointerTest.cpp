// Where a held pointer is, frame by frame, whichever kinds of motion the compositor sends: a
// mouse's relative motion with its absolute place, a tablet's or a virtual machine's absolute
// place alone, both in either order, and a mix of devices within one drag.

#include "graphics/layershell/heldPointer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Event {
    enum Kind { Relative, Absolute, Frame } kind;
    QPointF point;
};

Event rel(double x, double y)
{
    return {Event::Relative, {x, y}};
}
Event at(double x, double y)
{
    return {Event::Absolute, {x, y}};
}
Event frame()
{
    return {Event::Frame, {}};
}

TEST(HeldPointer, FollowsEachFramesMotionOnce)
{
    const struct {
        const char* name;
        std::vector<Event> events;
        QPointF expected;
    } cases[] = {
        {"relative motion alone", {rel(10, 5), frame(), rel(3, -2), frame()}, {113, 103}},
        {"absolute place alone", {at(150, 120), frame(), at(160, 90), frame()}, {160, 90}},
        // wlroots sends the relative motion first, KWin the motion event; the absolute place of
        // a moving surface may lag, so the relative motion is taken, once.
        {"relative, then absolute", {rel(10, 0), at(140, 100), frame()}, {110, 100}},
        {"absolute, then relative", {at(140, 100), rel(10, 0), frame()}, {110, 100}},
        {"several relative steps in a frame", {rel(1, 1), rel(2, 2), frame()}, {103, 103}},
        {"a mouse, then a tablet",
         {rel(20, 0), at(125, 100), frame(), at(200, 300), frame()},
         {200, 300}},
        {"a tablet, then a mouse", {at(200, 300), frame(), rel(-5, 5), frame()}, {195, 305}},
        {"a frame without motion", {frame(), frame()}, {100, 100}},
    };
    for (const auto& c : cases) {
        HeldPointer held;
        held.start(QPointF(100, 100));
        for (const Event& event : c.events) {
            if (event.kind == Event::Relative) held.relative(event.point);
            else if (event.kind == Event::Absolute) held.absolute(event.point);
            else held.endFrame();
        }
        EXPECT_EQ(held.place(), c.expected) << c.name;
    }
}

TEST(HeldPointer, MotionBeforeAPressOrAfterTheReleaseIsNotFollowed)
{
    HeldPointer held;
    held.relative(QPointF(50, 50));
    held.endFrame();
    held.start(QPointF(10, 10));
    EXPECT_EQ(held.place(), QPointF(10, 10));
    held.relative(QPointF(5, 0));
    held.stop();
    EXPECT_FALSE(held.active());
    held.absolute(QPointF(400, 400));
    held.endFrame();
    EXPECT_EQ(held.place(), QPointF(10, 10));
}

} // namespace
