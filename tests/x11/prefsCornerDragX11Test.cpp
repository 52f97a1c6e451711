// Dragging the preferences window's corner under a real window manager: the window follows the
// pointer at its shape, and neither the window manager nor the window keeps resizing it after.

#include "prefsOnX11.h"

#include "display/twips.h"

#include <QResizeEvent>
#include <QTest>
#include <QWindow>

namespace {

// The sizes the window is given, as they arrive.
class ResizeLog : public QObject {
public:
    QList<QSize> sizes;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) sizes << static_cast<QResizeEvent*>(event)->size();
        return false;
    }
};

using CornerDragOnX11 = PrefsOnX11;

TEST_F(CornerDragOnX11, WindowFollowsTheCornerAtItsShapeWithoutAResizeLoop)
{
    startWith("lastSelectedTab=about\r\nformXPos=1500\r\nformYPos=750\r\n");
    planetPrefs& window = opened();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.windowHandle()));
    QTest::qWait(500);
    window.chkEnableResizing->click();
    QTest::qWait(500);

    const QRect before = window.frameGeometry();
    ResizeLog log;
    window.installEventFilter(&log);
    // The bottom-right corner pixel of the frame, which the window manager resizes by.
    const QPoint corner = before.bottomRight();
    const int steps = 12;
    ASSERT_TRUE(pointer(
        {"mousemove", QString::number(corner.x()), QString::number(corner.y()), "mousedown", "1"}));
    for (int i = 1; i <= steps; ++i) {
        ASSERT_TRUE(pointer({"mousemove", QString::number(corner.x() + 3 * i),
                             QString::number(corner.y() + 15 * i)}));
        QTest::qWait(40);
    }
    ASSERT_TRUE(pointer({"mouseup", "1"}));
    ASSERT_TRUE(pointer({"mousemove", "0", "0"}));
    QTest::qWait(800);
    const int afterDrag = log.sizes.size();
    QTest::qWait(1000);

    const QRect after = window.frameGeometry();
    std::string seen;
    for (const QSize& size : log.sizes)
        seen += std::to_string(size.width()) + "x" + std::to_string(size.height()) + " ";
    saveSnapshot(window.grab().toImage(), QStringLiteral("prefs-corner-drag-x11.png"));
    // The window grew with the pointer, and its width is the one of its height.
    EXPECT_GE(after.height(), before.height() + 15 * steps - 4) << seen;
    EXPECT_NEAR(after.width(), twipsToPixelsX(fCornerFormWidth(pixelsToTwipsY(after.height()))), 1)
        << seen;
    EXPECT_EQ(window.prefsIconSize, fIconSizeFor(pixelsToTwipsX(after.width())));
    // At most two sizes per pointer step (the height the window manager gives, then the width
    // that follows it), none after the drag, and never back and forth.
    EXPECT_LE(log.sizes.size(), 2 * steps + 2) << seen;
    EXPECT_EQ(log.sizes.size(), afterDrag) << seen;
    for (qsizetype i = 1; i < log.sizes.size(); ++i) {
        EXPECT_GE(log.sizes[i].width(), log.sizes[i - 1].width()) << seen;
        EXPECT_GE(log.sizes[i].height(), log.sizes[i - 1].height()) << seen;
    }
    window.removeEventFilter(&log);
}

} // namespace
