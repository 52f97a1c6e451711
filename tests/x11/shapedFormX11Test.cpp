// Shaped forms on a real X server with a window manager: what the off-screen platform cannot
// show, because it keeps a window's place whatever happens to its native window.

#include "graphics/graphicsRoot.h"
#include "graphics/paintContext.h"
#include "graphics/shapedForm.h"
#include "testSupport.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// Draws one picture at its own size.
class PictureWidget : public WidgetObject, public WidgetEvents {
public:
    explicit PictureWidget(QString key) : mKey(std::move(key)) { mSurface.setEvents(this); }
    WidgetSurface& widget() override { return mSurface; }
    void W_Paint(PaintContext& cc, float, float, float, float) override
    {
        cc.drawPicture(mKey, 0, 0, 0, 0, true, 1.0);
    }

private:
    QString mKey;
    WidgetSurface mSurface;
};

class ShapedFormOnX11 : public ZavoziTest {
protected:
    void SetUp() override
    {
        ZavoziTest::SetUp();
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11) GTEST_SKIP() << "no X server (Xvfb is not installed): these tests need one";
        mConnection = x11->connection();
        if (qEnvironmentVariableIsSet("ZAVOZI_TEST_WINDOW_MANAGER")) {
            ASSERT_TRUE(waitForWindowManager())
                << "the window manager did not take over the display";
        }
        form = Cairo().forms().createForm(QStringLiteral("x11 form"), 200, 150);
    }
    void TearDown() override
    {
        form.reset();
        settle();
        ZavoziTest::TearDown();
    }

    // Shows a picture whose opaque square, drawn 2 pixels in, stands at kOutline in the window.
    void showOutlinedPicture()
    {
        QImage image(60, 60, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter(&image).fillRect(QRect(2, 2, 56, 56), Qt::red);
        const QString file = scratch() + QStringLiteral("/outlined.png");
        ASSERT_TRUE(image.save(file));
        ASSERT_EQ(Cairo().pictures().add(QStringLiteral("outlined"), file),
                  PictureCache::AddResult::Added);
        form->widgets().add(std::make_shared<PictureWidget>(QStringLiteral("outlined")),
                            QStringLiteral("picture"), QRectF(20, 10, 100, 100));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
        ASSERT_EQ(form->window()->devicePixelRatioF(), 1.0);
    }
    static constexpr QRect kOutline{22, 12, 56, 56};

    // Where the X server has the window, in root coordinates.
    QPoint placeOnServer()
    {
        QTest::qWait(300);
        xcb_flush(mConnection);
        // The native window of now: a flag change makes a new one.
        const xcb_window_t id = xcb_window_t(form->window()->windowHandle()->winId());
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(mConnection)).data->root;
        xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
            mConnection, xcb_translate_coordinates(mConnection, id, root, 0, 0), nullptr);
        if (!reply) return {};
        const QPoint place(reply->dst_x, reply->dst_y);
        std::free(reply);
        return place;
    }

    // A window manager announces itself with a check window on the root; it then needs a moment
    // before it manages new windows.
    bool waitForWindowManager()
    {
        const char name[] = "_NET_SUPPORTING_WM_CHECK";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            mConnection, xcb_intern_atom(mConnection, 0, sizeof name - 1, name), nullptr);
        if (!atom) return false;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(mConnection)).data->root;
        bool found = false;
        for (int i = 0; i < 200 && !found; ++i) {
            xcb_get_property_reply_t* reply = xcb_get_property_reply(
                mConnection,
                xcb_get_property(mConnection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
            found = reply && xcb_get_property_value_length(reply) > 0;
            std::free(reply);
            if (!found) QTest::qWait(50);
        }
        std::free(atom);
        if (found) QTest::qWait(500);
        return found;
    }

    // The states of _NET_WM_STATE that the window has now, by name.
    QStringList windowStates()
    {
        QTest::qWait(300);
        xcb_flush(mConnection);
        const xcb_window_t id = xcb_window_t(form->window()->windowHandle()->winId());
        QStringList names;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            mConnection,
            xcb_get_property(mConnection, 0, id, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64),
            nullptr);
        if (!reply) return names;
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i) {
            xcb_get_atom_name_reply_t* name = xcb_get_atom_name_reply(
                mConnection, xcb_get_atom_name(mConnection, atoms[i]), nullptr);
            if (!name) continue;
            names.append(QString::fromLatin1(xcb_get_atom_name_name(name),
                                             xcb_get_atom_name_name_length(name)));
            std::free(name);
        }
        std::free(reply);
        return names;
    }

    // The workspace the window is on, as the window manager has it: 0xFFFFFFFF for all.
    uint32_t desktop()
    {
        const xcb_window_t id = xcb_window_t(form->window()->windowHandle()->winId());
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            mConnection,
            xcb_get_property(mConnection, 0, id, atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 0, 1),
            nullptr);
        uint32_t number = 0;
        if (reply && xcb_get_property_value_length(reply) == 4)
            number = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
        std::free(reply);
        return number;
    }

    // The window's shape of that kind on the server, as its bounding rectangle: the whole window
    // when it has none.
    QRect shapeOnServer(xcb_shape_kind_t kind)
    {
        xcb_flush(mConnection);
        const xcb_window_t id = xcb_window_t(form->window()->windowHandle()->winId());
        xcb_shape_get_rectangles_reply_t* reply = xcb_shape_get_rectangles_reply(
            mConnection, xcb_shape_get_rectangles(mConnection, id, kind), nullptr);
        if (!reply) return {};
        QRect bounds;
        const xcb_rectangle_t* rects = xcb_shape_get_rectangles_rectangles(reply);
        for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply); ++i)
            bounds |= QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
        std::free(reply);
        return bounds;
    }

    // The window group WM_HINTS names: 0 when it names none.
    uint32_t windowGroup()
    {
        const xcb_window_t id = xcb_window_t(form->window()->windowHandle()->winId());
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            mConnection,
            xcb_get_property(mConnection, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9),
            nullptr);
        uint32_t group = 0;
        if (reply && xcb_get_property_value_length(reply) == 36) {
            const auto* hints = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            if (hints[0] & (1u << 6)) group = hints[8];
        }
        std::free(reply);
        return group;
    }

    // Moves the window from another connection, as a window manager or the user's tools do.
    void moveFromElsewhere(QPoint place)
    {
        xcb_flush(mConnection);
        xcb_connection_t* other = xcb_connect(nullptr, nullptr);
        const xcb_window_t id = xcb_window_t(form->window()->windowHandle()->winId());
        const uint32_t values[] = {uint32_t(place.x()), uint32_t(place.y())};
        xcb_configure_window(other, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
        std::free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
        xcb_disconnect(other);
    }

    bool selectionOwned(xcb_atom_t selection)
    {
        xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
            mConnection, xcb_get_selection_owner(mConnection, selection), nullptr);
        const bool owned = reply && reply->owner != XCB_NONE;
        std::free(reply);
        return owned;
    }

    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            mConnection, xcb_intern_atom(mConnection, 0, uint16_t(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return result;
    }

    std::unique_ptr<ShapedForm> form;

private:
    xcb_connection_t* mConnection = nullptr;
};

// Another client that owns the compositing manager's selection while it lives, as a compositor
// does.
class StandInCompositor {
public:
    explicit StandInCompositor(xcb_atom_t selection) : mConnection(xcb_connect(nullptr, nullptr))
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(mConnection)).data->root;
        const xcb_window_t owner = xcb_generate_id(mConnection);
        xcb_create_window(mConnection, XCB_COPY_FROM_PARENT, owner, root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(mConnection, owner, selection, XCB_CURRENT_TIME);
        // Done on the server once its answer to a question after it is back.
        std::free(xcb_get_selection_owner_reply(
            mConnection, xcb_get_selection_owner(mConnection, selection), nullptr));
    }
    ~StandInCompositor() { xcb_disconnect(mConnection); }
    StandInCompositor(const StandInCompositor&) = delete;
    StandInCompositor& operator=(const StandInCompositor&) = delete;

private:
    xcb_connection_t* mConnection;
};

// A compositing manager may start or stop while the widget runs. The window takes the one shape
// it needs as soon as the server tells of the change, and a paint after it keeps that shape:
// without one, the outline bounds what shows (and so what takes the pointer); with one, the
// picture's alpha shows it and only the pointer's input is cut to the outline.
TEST_F(ShapedFormOnX11, TheShapeFollowsACompositorThatComesAndGoes)
{
    ASSERT_NO_FATAL_FAILURE(showOutlinedPicture());
    const QRect outline = kOutline;
    const QRect whole(QPoint(), form->window()->size());

    const xcb_atom_t selection = atom("_NET_WM_CM_S0");
    std::unique_ptr<StandInCompositor> compositor;
    const struct {
        const char* name;
        bool composited;
    } steps[] = {
        {"no compositor", false},
        {"a compositor started", true},
        {"the compositor stopped", false},
        {"a compositor again", true},
    };
    for (const auto& step : steps) {
        if (step.composited) compositor = std::make_unique<StandInCompositor>(selection);
        else compositor.reset();
        // The server lets go of a client that leaves in its own time.
        ASSERT_TRUE(QTest::qWaitFor([&] { return selectionOwned(selection) == step.composited; }))
            << step.name;
        const auto shaped = [&] {
            return shapeOnServer(XCB_SHAPE_SK_BOUNDING) == (step.composited ? whole : outline) &&
                   shapeOnServer(XCB_SHAPE_SK_INPUT) == (step.composited ? outline : whole);
        };
        EXPECT_TRUE(QTest::qWaitFor(shaped, 1000)) << step.name;
        // The picture is unchanged: only the compositor differs from the paint before.
        form->window()->repaint();
        EXPECT_EQ(shapeOnServer(XCB_SHAPE_SK_BOUNDING), step.composited ? whole : outline)
            << step.name << ", painted";
        EXPECT_EQ(shapeOnServer(XCB_SHAPE_SK_INPUT), step.composited ? outline : whole)
            << step.name << ", painted";
    }
}

TEST_F(ShapedFormOnX11, FlagChangesKeepTheWindowWhereItWas)
{
    form->move(300, 200);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
    ASSERT_EQ(placeOnServer(), QPoint(300, 200));
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"taskbar button", [&] { form->setTaskbar(true); }},
        {"above the others", [&] { form->setStacking(Stacking::Top); }},
        {"among the others after above", [&] { form->setStacking(Stacking::Normal); }},
        {"below the others", [&] { form->setStacking(Stacking::Bottom); }},
        {"among the others after below", [&] { form->setStacking(Stacking::Normal); }},
        {"no taskbar button", [&] { form->setTaskbar(false); }},
    };
    // Whether a window manager forgets the place of a new native window is a race, so the
    // changes are made a few times over.
    for (int round = 0; round < 3; ++round) {
        for (const auto& c : cases) {
            c.change();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window())) << c.name;
            ASSERT_EQ(placeOnServer(), QPoint(300, 200)) << c.name << ", round " << round;
            // What the form reports is what a drag or the close command stores.
            ASSERT_EQ(QPointF(form->left(), form->top()), QPointF(300, 200))
                << c.name << ", round " << round;
        }
    }
}

// The place a drag stores is read back from the X server once the window manager has answered:
// a window put elsewhere than the form asked reports where it is, through the rule that puts
// the window over the drawn part of the form.
TEST_F(ShapedFormOnX11, TheFormsPlaceIsWhereTheWindowWasLetGo)
{
    form->setDrawnArea(QRectF(20.5, 10, 60, 60));
    ASSERT_EQ(form->windowArea(), QRect(20, 10, 62, 60));
    form->move(300, 200);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
    ASSERT_EQ(placeOnServer(), QPoint(320, 210));
    bool placed = false;
    form->whenPlaced([&] { placed = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return placed; }, 3000));
    EXPECT_EQ(QPointF(form->left(), form->top()), QPointF(300, 200)) << "where it was asked";

    form->move(400, 250);
    moveFromElsewhere(QPoint(470, 330));
    placed = false;
    form->whenPlaced([&] { placed = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return placed; }, 3000));
    EXPECT_EQ(placeOnServer(), QPoint(470, 330));
    EXPECT_EQ(QPointF(form->left(), form->top()), QPointF(450, 320)) << "where it went";
}

// Normal stacking takes away an earlier "below" or "above": both are states that stay until
// they are removed.
TEST_F(ShapedFormOnX11, NormalStackingRemovesBelowAndAbove)
{
    if (!qEnvironmentVariableIsSet("ZAVOZI_TEST_WINDOW_MANAGER"))
        GTEST_SKIP() << "no window manager (openbox is not installed): it keeps the states";
    form->move(300, 200);
    form->setStacking(Stacking::Normal);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
    const struct {
        const char* name;
        Stacking stacking;
        bool below, above;
    } steps[] = {
        {"normal at first", Stacking::Normal, false, false},
        {"below", Stacking::Bottom, true, false},
        {"normal after below", Stacking::Normal, false, false},
        {"above", Stacking::Top, false, true},
        {"normal after above", Stacking::Normal, false, false},
    };
    for (const auto& step : steps) {
        form->setStacking(step.stacking);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window())) << step.name;
        const QStringList states = windowStates();
        EXPECT_EQ(states.contains(QStringLiteral("_NET_WM_STATE_BELOW")), step.below)
            << step.name << ": " << states.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(states.contains(QStringLiteral("_NET_WM_STATE_ABOVE")), step.above)
            << step.name << ": " << states.join(QLatin1Char(' ')).toStdString();
    }
}

} // namespace

namespace {

// The states a desktop widget keeps through every change of its native window, whatever the
// change: its task bar button as the box says, every workspace, no pager, and its level. A
// window manager forgets the states of a window that is hidden or made anew.
TEST_F(ShapedFormOnX11, WindowStatesSurviveEveryChange)
{
    if (!qEnvironmentVariableIsSet("ZAVOZI_TEST_WINDOW_MANAGER"))
        GTEST_SKIP() << "no window manager (openbox is not installed): it owns the states";
    form->move(300, 200);
    form->setTaskbar(false);
    form->setStacking(Stacking::Normal);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
    const xcb_atom_t selection = atom("_NET_WM_CM_S0");
    std::unique_ptr<StandInCompositor> compositor;
    bool taskbar = false;
    Stacking stacking = Stacking::Normal;
    const auto level = [&](Stacking s) {
        return [&, s] {
            stacking = s;
            form->setStacking(s);
        };
    };
    const auto taskbarBox = [&](bool shown) {
        return [&, shown] {
            taskbar = shown;
            form->setTaskbar(shown);
        };
    };
    const struct {
        const char* name;
        std::function<void()> change;
    } steps[] = {
        {"shown", [] {}},
        {"on top", level(Stacking::Top)},
        {"normal after on top", level(Stacking::Normal)},
        {"below", level(Stacking::Bottom)},
        {"normal after below", level(Stacking::Normal)},
        {"below from normal", level(Stacking::Bottom)},
        {"on top from below", level(Stacking::Top)},
        {"hidden and shown on top",
         [&] {
             form->hide();
             form->show();
         }},
        {"a compositor comes",
         [&] { compositor = std::make_unique<StandInCompositor>(selection); }},
        {"the compositor goes", [&] { compositor.reset(); }},
        {"below from on top", level(Stacking::Bottom)},
        {"taskbar box on, below", taskbarBox(true)},
        {"normal with a button", level(Stacking::Normal)},
        {"on top with a button", level(Stacking::Top)},
        {"normal after on top with a button", level(Stacking::Normal)},
        {"hidden and shown with a button",
         [&] {
             form->hide();
             form->show();
         }},
        {"below with a button", level(Stacking::Bottom)},
        {"taskbar box off, below", taskbarBox(false)},
        {"normal without a button", level(Stacking::Normal)},
        {"taskbar box on, normal", taskbarBox(true)},
        {"taskbar box off, normal", taskbarBox(false)},
        {"on top, then the box on", level(Stacking::Top)},
        {"taskbar box on, on top", taskbarBox(true)},
        {"taskbar box off, on top", taskbarBox(false)},
    };
    for (const auto& step : steps) {
        step.change();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window())) << step.name;
        const QStringList states = windowStates();
        const std::string seen = states.join(QLatin1Char(' ')).toStdString();
        const auto has = [&](const char* state) { return states.contains(QLatin1String(state)); };
        EXPECT_EQ(has("_NET_WM_STATE_SKIP_TASKBAR"), !taskbar) << step.name << ": " << seen;
        EXPECT_TRUE(has("_NET_WM_STATE_SKIP_PAGER")) << step.name << ": " << seen;
        // Openbox keeps "every workspace" as the desktop number alone, others as the state too.
        EXPECT_EQ(desktop(), 0xFFFFFFFFu) << step.name;
        EXPECT_EQ(has("_NET_WM_STATE_ABOVE"), stacking == Stacking::Top)
            << step.name << ": " << seen;
        EXPECT_EQ(has("_NET_WM_STATE_BELOW"), stacking == Stacking::Bottom)
            << step.name << ": " << seen;
        // A group of its own, so no other window of the program lifts it (see x11Window.h).
        EXPECT_EQ(windowGroup(), uint32_t(form->window()->windowHandle()->winId())) << step.name;
    }
}

// A real compositor that starts and ends while the widget shows an unchanged picture: the
// window takes the shape for the new state by itself, with no paint asked for, so it never
// shows its transparent pixels as a black box.
TEST_F(ShapedFormOnX11, ACompositorThatEndsLeavesTheOutlineWithoutAPaint)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xcompmgr")).isEmpty())
        GTEST_SKIP() << "xcompmgr is not installed";
    ASSERT_NO_FATAL_FAILURE(showOutlinedPicture());
    const QRect outline = kOutline;
    const QRect whole(QPoint(), form->window()->size());
    const xcb_atom_t selection = atom("_NET_WM_CM_S0");
    ASSERT_FALSE(selectionOwned(selection)) << "a compositor runs already";
    QTest::qWait(300);
    ASSERT_EQ(shapeOnServer(XCB_SHAPE_SK_BOUNDING), outline);

    QProcess compositor;
    for (int round = 0; round < 2; ++round) {
        compositor.start(QStringLiteral("xcompmgr"), {});
        ASSERT_TRUE(compositor.waitForStarted()) << "round " << round;
        ASSERT_TRUE(QTest::qWaitFor([&] { return selectionOwned(selection); }, 5000))
            << "xcompmgr did not take the selection, round " << round;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return shapeOnServer(XCB_SHAPE_SK_BOUNDING) == whole &&
                       shapeOnServer(XCB_SHAPE_SK_INPUT) == outline;
            },
            1000))
            << "with a compositor, round " << round;
        // A frame painted under the compositor, as any desktop has before its compositor ends.
        form->window()->repaint();

        // By its process id.
        compositor.terminate();
        ASSERT_TRUE(compositor.waitForFinished(5000)) << "round " << round;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return shapeOnServer(XCB_SHAPE_SK_BOUNDING) == outline &&
                       shapeOnServer(XCB_SHAPE_SK_INPUT) == whole;
            },
            1000))
            << "without a compositor, round " << round << ": bounding "
            << shapeOnServer(XCB_SHAPE_SK_BOUNDING).width() << "x"
            << shapeOnServer(XCB_SHAPE_SK_BOUNDING).height();
    }
}

} // namespace
