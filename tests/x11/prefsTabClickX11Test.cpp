// Clicking the tab icons of the preferences window with the real pointer: the press sinks the
// icon and the release, wherever the X server delivers it, opens the tab.

#include "prefsOnX11.h"

#include <QTest>
#include <QWindow>

namespace {

using TabClickOnX11 = PrefsOnX11;

TEST_F(TabClickOnX11, EveryTabOpensUnderThePointersClick)
{
    startWith("lastSelectedTab=general\r\nformXPos=1500\r\nformYPos=750\r\n");
    planetPrefs& window = opened();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.windowHandle()));
    QTest::qWait(300);

    for (const char* key : {"config", "about", "general", "development"}) {
        const PrefsTab* tab = window.tabFor(QString::fromLatin1(key));
        const QPoint centre = tab->icon->mapToGlobal(tab->icon->rect().center());
        ASSERT_TRUE(pointer({"mousemove", QString::number(centre.x()), QString::number(centre.y()),
                             "mousedown", "1"}));
        QTest::qWait(150);
        EXPECT_TRUE(tab->iconClicked->isVisible()) << key << ": the press shows the pressed icon";
        ASSERT_TRUE(pointer({"mouseup", "1"}));
        QTest::qWait(300);
        EXPECT_TRUE(tab->panel->isVisible()) << key;
        EXPECT_EQ(stored("lastSelectedTab"), QString::fromLatin1(key));
        // Only General keeps its pressed look; every other icon stands up again.
        EXPECT_EQ(tab->iconClicked->isVisible(), tab->key == QLatin1String("general")) << key;
    }
    ASSERT_TRUE(pointer({"mousemove", "0", "0"}));
}

} // namespace
