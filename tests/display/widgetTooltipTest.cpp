// The widget's tooltip shows when the pointer rests on the picture, though another window has the
// keyboard: a picture on the desktop is seldom the active window.

#include "core/globals.h"
#include "display/cwPlanet.h"
#include "display/mainWindow.h"
#include "graphics/shapedForm.h"
#include "testSupport.h"

#include <QTest>
#include <QToolTip>
#include <QWidget>

TEST_F(ZavoziTest, TheWidgetsTooltipShowsOnHoverWithoutAClickFirst)
{
    startWith("enableTooltips=1\r\nmaximiseFormX=100\r\nmaximiseFormY=100\r\n");
    QWidget* widget = planetWindow().window();
    ASSERT_NE(widget, nullptr);
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(widget->isActiveWindow());

    QTest::mouseMove(widget, gblImageWidget->pictureCentre().toPoint());
    for (int wait = 0; wait < 40 && !QToolTip::isVisible(); ++wait) QTest::qWait(50);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Use CTRL+mouse scrollwheel up/down to resize."));
    QToolTip::hideText();
}
