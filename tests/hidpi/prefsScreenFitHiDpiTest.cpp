// The preferences window fits a small screen scaled by two as it fits one at 1x: the screen's
// size is in the same device-independent pixels as the window.

#include "../prefs/prefsFixture.h"

#include "prefs/controls/panelScroller.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>

namespace {

class PrefsFitHiDpi : public Prefs {};

// Each tab is chosen in turn on a 1280 by 720 screen with 12-point DejaVu Sans. The window frame
// must stay inside the screen, and Save, Cancel and Help must stay inside the window whichever tab
// is shown.
TEST_F(PrefsFitHiDpi, AtTwiceTheScaleTheWindowAndItsButtonsFitA720LineScreen)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0)
        << "QT_SCALE_FACTOR=2 is not set";
    // The fake screen is given in device-independent pixels, so at scale 2 the bound is the same
    // 1280 by 720 rectangle as at 1x.
    fake().screen = QSize(1280, 720);
    startWith("lastSelectedTab=position\r\nprefsFont=DejaVu Sans\r\nprefsFontSize=12\r\n");
    planetPrefs& window = opened();
    for (const PrefsTab& tab : window.tabs) {
        window.chooseTab(tab, Qt::TabFocusReason);
        settle();
        EXPECT_TRUE(QRect(0, 0, 1280, 720).contains(window.frameGeometry()))
            << tab.key.toStdString();
        for (const QWidget* button : {static_cast<const QWidget*>(window.btnSave),
                                      static_cast<const QWidget*>(window.btnCancel),
                                      static_cast<const QWidget*>(window.btnHelp)})
            EXPECT_TRUE(window.rect().contains(button->geometry())) << tab.key.toStdString();
    }
    // The position tab is the one that overflows at this size, so its scroller shows a vertical
    // scroll bar. The grab is twice the window's logical size.
    const PrefsTab& position = *window.tabFor(QStringLiteral("position"));
    window.chooseTab(position, Qt::TabFocusReason);
    settle();
    EXPECT_TRUE(position.scroller->verticalScrollBar()->isVisible());
    const QImage shot = window.grab().toImage();
    EXPECT_EQ(shot.size(), window.size() * 2);
    saveSnapshot(shot, QStringLiteral("prefs-fit-1280x720-12-2x.png"));
}

} // namespace
