// The help balloon on a screen scaled by two (the scale is set in hiDpiTest.cpp).

#include "prefs/help/helpBalloon.h"
#include "prefs/help/modTooltips.h"
#include "testSupport.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace {

// TearDown deletes the balloon that CreateToolTip left in tooltipHwnd and sets the pointer back to
// null. Without this, the next test would start with a balloon already there, and its ASSERT_NE
// could pass on a stale one.
class HiDpiBalloon : public ZavoziTest {
protected:
    void TearDown() override
    {
        delete tooltipHwnd;
        tooltipHwnd = nullptr;
        ZavoziTest::TearDown();
    }
};

TEST_F(HiDpiBalloon, IsDrawnAtTheScreensResolutionAndStaysOnTheScreen)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    QWidget tool;
    tool.setGeometry(40, 40, 300, 200);
    tool.show();
    CreateToolTip(&tool,
                  QStringLiteral("This allows you to resize the whole prefs window by dragging the "
                                 "bottom right corner of the window. It provides an alternative "
                                 "method of supporting high DPI screens."),
                  1, QStringLiteral("Help on Resizing"), -1, -1, false, true, 50, 600, 7500);
    ASSERT_NE(tooltipHwnd, nullptr);
    // Near the screen's lower right corner, so the balloon has to turn.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The pointer stands 30 by 10 pixels inside the bottom-right corner of the available area. The
    // balloon must still lie wholly on the screen, and its placement must put the stem below.
    tooltipHwnd->pointerMoved(screen.bottomRight() - QPoint(30, 10));
    tooltipHwnd->showNow();
    ASSERT_TRUE(tooltipHwnd->isVisible());
    EXPECT_TRUE(screen.contains(tooltipHwnd->geometry()));
    EXPECT_TRUE(tooltipHwnd->placement().stemBelow);

    // At a device pixel ratio of 2, the grab holds twice the balloon's logical size in pixels: a
    // 300 by 100 balloon grabs as 600 by 200. The snapshot is saved for inspection.
    const QImage picture = tooltipHwnd->grab().toImage();
    EXPECT_EQ(picture.devicePixelRatio(), 2.0);
    EXPECT_EQ(picture.size(), tooltipHwnd->size() * 2);
    saveSnapshot(picture, QStringLiteral("help-balloon-hidpi.png"));
}

} // namespace
