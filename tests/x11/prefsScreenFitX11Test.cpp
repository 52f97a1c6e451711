// The preferences window on a small screen under a real window manager, whose frame is known only
// once the window is on the screen: the framed window fits the work area, and its buttons stay
// inside it.

#include "prefsOnX11.h"

#include "prefs/controls/panelScroller.h"

#include <QScrollBar>
#include <QTest>
#include <QWindow>

using PrefsScreenFitOnX11 = PrefsOnX11;

TEST_F(PrefsScreenFitOnX11, TheFramedWindowFitsTheWorkAreaOfASmallScreen)
{
    // The test platform says how large the screen is; the display itself is larger.
    fake().screen = QSize(1280, 720);
    fake().work = QRect(0, 0, 1280, 690);
    startWith("lastSelectedTab=position\r\nprefsFont=DejaVu Sans\r\nprefsFontSize=12\r\n"
              "formXPos=1500\r\nformYPos=1500\r\n");
    planetPrefs& window = opened();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.windowHandle()));
    QTest::qWait(800);
    const QRect frame = window.frameGeometry();
    EXPECT_GT(frame.height(), window.height()) << "the window manager has framed the window";
    EXPECT_TRUE(fake().work.contains(frame))
        << frame.top() << ".." << frame.bottom() << " on a work area ending at 689";
    for (const QWidget* button : {static_cast<const QWidget*>(window.btnSave),
                                  static_cast<const QWidget*>(window.btnCancel),
                                  static_cast<const QWidget*>(window.btnHelp)})
        EXPECT_TRUE(window.rect().contains(button->geometry()))
            << button->objectName().toStdString();
    const PrefsTab& position = *window.tabFor(QStringLiteral("position"));
    EXPECT_TRUE(position.scroller->verticalScrollBar()->isVisible());
    saveSnapshot(window.grab().toImage(), QStringLiteral("prefs-fit-x11-1280x690-12.png"));
}
