#include "core/globals.h"
#include "display/cfMain.h"
#include "display/cwPlanet.h"
#include "graphics/shapedForm.h"
#include "settings/settingsFile.h"
#include "testSupport.h"

#include <QMouseEvent>
#include <QTest>
#include <QWindow>

namespace {

class MainWindow : public ZavoziTest {
protected:
    QWidget* window() { return planetWindow().window(); }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, at, window()->mapToGlobal(at), button, held, modifiers);
        QCoreApplication::sendEvent(window(), &event);
    }
    // Hover, press, move by (dx, dy) with the button held, release.
    void drag(int dx, int dy)
    {
        mouse(QEvent::MouseMove, QPointF(100, 100), Qt::NoButton, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, QPointF(100, 100), Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, QPointF(100 + dx, 100 + dy), Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, QPointF(100 + dx, 100 + dy), Qt::LeftButton, Qt::NoButton);
    }
};

TEST_F(MainWindow, StartsAtTheStoredPosition)
{
    startWith("maximiseFormX= 300\r\nmaximiseFormY= 200\r\n");
    EXPECT_EQ(planetWindow().left(), 300);
    EXPECT_EQ(planetWindow().top(), 200);
    EXPECT_TRUE(planetWindow().isVisible());
    EXPECT_EQ(window()->size(), QSize(1200, 1200));
    EXPECT_FALSE(gblMainWindow->aboutForm->isVisible());
}

TEST_F(MainWindow, NoStoredPositionMeansTheCorner)
{
    startWith("");
    EXPECT_EQ(planetWindow().left(), 0);
    EXPECT_EQ(planetWindow().top(), 0);
    EXPECT_EQ(gblMaximiseFormX, "") << "no default is applied";
}

TEST_F(MainWindow, DragMovesAndReleaseSavesWithTheLeadingBlank)
{
    startWith("maximiseFormX=300\r\nmaximiseFormY=200\r\n");
    drag(40, -25);
    EXPECT_EQ(planetWindow().left(), 340);
    EXPECT_EQ(planetWindow().top(), 175);
    EXPECT_EQ(stored("maximiseFormX"), "340") << "blanks are stripped on reading";
    EXPECT_TRUE(readSettings().contains("maximiseFormX= 340\r\n"));
    EXPECT_TRUE(readSettings().contains("maximiseFormY= 175\r\n"));
}

TEST_F(MainWindow, LockedWidgetNeitherMovesNorSaves)
{
    startWith("maximiseFormX=300\r\nmaximiseFormY=200\r\npreventDragging=1\r\n");
    drag(40, 40);
    EXPECT_EQ(planetWindow().left(), 300);
    EXPECT_EQ(stored("maximiseFormX"), "300");
    EXPECT_FALSE(readSettings().contains("maximiseFormX= "));
}

TEST_F(MainWindow, IgnoredMouseDoesNotMoveButReleaseSaves)
{
    startWith("maximiseFormX=300\r\nmaximiseFormY=200\r\nignoreMouse=1\r\n");
    drag(40, 40);
    EXPECT_EQ(planetWindow().left(), 300);
    EXPECT_TRUE(readSettings().contains("maximiseFormX= 300\r\n"));
}

TEST_F(MainWindow, DoubleClickRunsTheCommandAsOneProgram)
{
    fake().environment.insert(QStringLiteral("USERPROFILE"), QStringLiteral("/home/ann"));
    fake().environment.insert(QStringLiteral("SYSTEMROOT"), QStringLiteral("/sys/root"));
    startWith("dblClickCommand=%userprofile%\\bin\\x.sh %systemroot% %USERPROFILE%\r\n"
          "preventDragging=1\r\nignoreMouse=1\r\n");
    mouse(QEvent::MouseButtonDblClick, QPointF(80, 80), Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(fake().shellCalls.size(), 1);
    const auto& call = fake().shellCalls[0];
    EXPECT_EQ(call.kind, FakePlatform::ShellCall::Start);
    EXPECT_EQ(call.target, "/home/ann\\bin\\x.sh /sys/root %USERPROFILE%");
    EXPECT_EQ(call.folder, QStringLiteral(ZAVOZI_PROGRAM_FOLDER));
}

TEST_F(MainWindow, ShiftThenDoubleClickOpensTheFileOnce)
{
    startWith("dblClickCommand=tool\r\nopenFile=/home/ann/notes.txt\r\n");
    QTest::keyClick(window(), Qt::Key_Shift, Qt::ShiftModifier);
    mouse(QEvent::MouseButtonDblClick, QPointF(80, 80), Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonDblClick, QPointF(80, 80), Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(fake().shellCalls.size(), 2);
    EXPECT_EQ(fake().shellCalls[0].kind, FakePlatform::ShellCall::Open);
    EXPECT_EQ(fake().shellCalls[0].target, "/home/ann/notes.txt");
    EXPECT_EQ(fake().shellCalls[1].kind, FakePlatform::ShellCall::Start);

    // Any key with Ctrl or Alt held counts too; a plain key clears it.
    QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(gblShiftPressed);
    QTest::keyClick(window(), Qt::Key_A);
    EXPECT_FALSE(gblShiftPressed);
}

TEST_F(MainWindow, EmptyCommandDisablesDoubleClickEntirely)
{
    startWith("dblClickCommand=   \r\nopenFile=/home/ann/notes.txt\r\n");
    QTest::keyClick(window(), Qt::Key_Shift, Qt::ShiftModifier);
    mouse(QEvent::MouseButtonDblClick, QPointF(80, 80), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(fake().shellCalls.isEmpty());
}

TEST_F(MainWindow, TaskbarAndStackingFollowTheSettings)
{
    const struct {
        const char* settings;
        bool tool, top, bottom;
    } cases[] = {
        {"showTaskbar=0\r\nwindowLevel=1\r\n", true, false, false},
        {"showTaskbar=1\r\nwindowLevel=2\r\n", false, true, false},
        {"showTaskbar=2\r\nwindowLevel=0\r\n", false, false, true},
        {"windowLevel=3\r\n", true, false, false},
    };
    for (const auto& c : cases) {
        startWith(c.settings);
        const Qt::WindowFlags flags = window()->windowFlags();
        EXPECT_TRUE(window()->isVisible()) << c.settings;
        if (window()->windowHandle()) {
            EXPECT_EQ(window()->windowHandle()->flags(), flags);
        }
        EXPECT_EQ(flags.testFlag(Qt::Tool), c.tool) << c.settings;
        EXPECT_EQ(flags.testFlag(Qt::WindowStaysOnTopHint), c.top) << c.settings;
        EXPECT_EQ(flags.testFlag(Qt::WindowStaysOnBottomHint), c.bottom) << c.settings;
        EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
        unloadEverything();
    }
}

TEST_F(MainWindow, TooltipFollowsTheSetting)
{
    startWith("enableTooltips=1\r\nprefsFont=DejaVu Serif\r\nprefsFontSize=11\r\n");
    EXPECT_EQ(gblImageWidget->widget().toolTip, "Use CTRL+mouse scrollwheel up/down to resize.");
    unloadEverything();
    startWith("enableTooltips=0\r\nprefsFontSize=big\r\n");
    EXPECT_EQ(gblImageWidget->widget().toolTip, "");
    ASSERT_EQ(fake().messageBoxes.size(), 1) << "a font size that is no number is reported";
    EXPECT_EQ(fake().messageBoxes[0].text,
              "Error 13 (Type mismatch) in procedure ChangeToolTipWidgetDefaultSettings of Module modMainWindow");
}

TEST_F(MainWindow, F5ReloadsAndPicksUpAHandEdit)
{
    startWith("gaugeSize=30\r\n");
    writeSettings("[Software\\Zavozi]\r\nfirstTimeRun=false\r\ngaugeSize=60\r\n");
    inLoop([this] { QTest::keyClick(window(), Qt::Key_F5); });
    EXPECT_DOUBLE_EQ(gblImageWidget->Zoom(), 0.6);
    EXPECT_TRUE(planetWindow().isVisible());
}

} // namespace
