// Shaped forms on a real X server with a window manager: what the off-screen platform cannot
// show, because it keeps a window's place whatever happens to its native window.

#include "graphics/graphicsRoot.h"
#include "graphics/shapedForm.h"
#include "testSupport.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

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

    std::unique_ptr<ShapedForm> form;

private:
    xcb_connection_t* mConnection = nullptr;
};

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
        {"below the others", [&] { form->setStacking(Stacking::Bottom); }},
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

} // namespace
