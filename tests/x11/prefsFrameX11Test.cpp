// The preferences window's size under a real window manager, whose frame is known only once the
// window is on the screen: the same size at every opening, and a window brought back from
// minimised through the menu keeps its buttons in sight.

#include "prefsOnX11.h"

#include "graphics/shapedForm.h"

#include <QScreen>
#include <QTest>
#include <QWindow>

using PrefsFrameOnX11 = PrefsOnX11;

namespace {

// The client area ends a little below the buttons, wherever the window manager's frame lies.
void expectButtonsInside(const planetPrefs& window, const char* when)
{
    for (const QWidget* button : {static_cast<const QWidget*>(window.btnSave),
                                  static_cast<const QWidget*>(window.btnCancel),
                                  static_cast<const QWidget*>(window.btnHelp)}) {
        EXPECT_TRUE(window.rect().contains(button->geometry()))
            << when << ": " << button->objectName().toStdString();
        EXPECT_GE(window.height() - button->geometry().bottom(), 10) << when;
    }
}

} // namespace

TEST_F(PrefsFrameOnX11, EveryOpeningHasOneSizeAndARestoredWindowKeepsIt)
{
    startWith("formXPos=1500\r\nformYPos=750\r\n");
    planetPrefs& first = opened();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first.windowHandle()));
    QTest::qWait(600);
    const QSize size = first.size();
    expectButtonsInside(first, "first opening");

    first.showMinimized();
    QTest::qWait(600);
    // As the menu's "Widget Preferences" does.
    makeProgramPreferencesAvailable();
    QTest::qWait(800);
    EXPECT_EQ(first.size(), size) << "restored from minimised";
    expectButtonsInside(first, "restored");

    first.btnCancel->click();
    settle();
    planetPrefs& again = opened();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(again.windowHandle()));
    QTest::qWait(600);
    EXPECT_EQ(again.size(), size) << "opened again";
    expectButtonsInside(again, "opened again");
}

TEST_F(PrefsFrameOnX11, TheOpacitySliderChangesTheWidgetOnTheScreenAtOnce)
{
    startWith("maximiseFormX=600\r\nmaximiseFormY=400\r\nopacity=100\r\ngaugeSize=30\r\n"
              "formXPos=1500\r\nformYPos=750\r\n");
    planetPrefs& window = opened();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.windowHandle()));
    QWidget* widget = planetWindow().window();
    ASSERT_NE(widget, nullptr);
    QTest::qWait(400);
    // What the X server shows where the widget stands, read back from the screen itself.
    const auto onScreen = [widget] {
        const QRect area = widget->geometry();
        return widget->screen()
            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .toImage();
    };
    const QImage before = onScreen();
    window.windowPanel.sliOpacity->setValue(30);
    // Nothing else happens: no pointer, no other window, only the loop turning.
    QTest::qWait(300);
    const QImage after = onScreen();
    ASSERT_EQ(before.size(), after.size());
    // The picture at 30 % of its 570-pixel square, drawn from the window's corner.
    const QPoint centre(85, 85);
    ASSERT_FALSE(before.isNull());
    EXPECT_NE(before.pixel(centre), after.pixel(centre)) << "the picture's middle changed";
    saveSnapshot(before, QStringLiteral("widget-opacity-100-x11.png"));
    saveSnapshot(after, QStringLiteral("widget-opacity-30-x11.png"));
}
