/*
 * Drives the tab bar with mouse events built by send and checks what each choice of tab leaves
 * behind. That covers which panel and tab frame show, where Save, Close and Help sit in twips, the
 * window's size and its place on the work area, and the stored lastSelectedTab. It also covers the
 * pressed and plain tab pictures, the right-click menu, the About text's scroll-bar cover, and
 * whether panels fit at 96 and 192 dpi. clickTab pairs a press and a release on a tab icon and
 * checks the pressed picture between them.
 */
#include "prefsFixture.h"

#include "display/twips.h"
#include "settings/settingsFile.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScreen>

#include <vector>

namespace {

void send(QWidget* target, QEvent::Type type, Qt::MouseButton button)
{
    // The event lands on the widget's centre in its own coordinates, with the matching global
    // position from mapToGlobal.
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    // Buttons held: none on a release, otherwise the given button; moves pass Qt::NoButton, so
    // nothing is held.
    QMouseEvent event(type, at, target->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    // sendEvent delivers synchronously to the target itself, with no hit-testing, so checks right
    // after the call see the handler's result.
    QCoreApplication::sendEvent(target, &event);
}

// A left click on a tab icon as the toolkit delivers it: press and release both to the icon, which
// holds the pointer from the press on.
void clickTab(const PrefsTab& tab)
{
    send(tab.icon, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_TRUE(tab.iconClicked->isVisible());
    EXPECT_TRUE(tab.icon->isVisible() && tab.icon->isVeiled())
        << "the icon keeps the pointer, drawn no more";
    send(tab.icon, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_FALSE(tab.icon->isVeiled());
}

struct TabCase {
    const char* name;
    double buttonsTop;
};

// buttonsTop is the twipsTop at which each tab places Save, Close and Help. It also fixes the
// window height checked in the test.
const TabCase kTabCases[] = {{"general", 4722}, {"config", 6152},   {"fonts", 4915},
                             {"sounds", 3265},  {"position", 8740}, {"development", 7963},
                             {"window", 7600},  {"about", 9880}};

class TabBar : public Prefs, public ::testing::WithParamInterface<TabCase> {};

} // namespace

TEST_P(TabBar, SelectingATabPlacesTheButtonsUnderItsPanelAndFitsTheWindow)
{
    startWith("");
    planetPrefs& window = opened();
    const PrefsTab& tab = *window.tabFor(QString::fromLatin1(GetParam().name));
    clickTab(tab);
    settle();
    for (QWidget* button :
         {static_cast<QWidget*>(window.btnSave), static_cast<QWidget*>(window.btnCancel),
          static_cast<QWidget*>(window.btnHelp)}) {
        EXPECT_DOUBLE_EQ(twipsOf(button, "twipsTop"), GetParam().buttonsTop);
        EXPECT_TRUE(button->isVisible());
    }
    EXPECT_DOUBLE_EQ(twipsOf(window.btnCancel, "twipsLeft"), 7350);
    EXPECT_DOUBLE_EQ(twipsOf(window.btnSave, "twipsLeft"), 5980);
    EXPECT_DOUBLE_EQ(twipsOf(window.btnHelp, "twipsLeft"), 240);
    // The height is the buttons' top plus 560 twips; for general, 4722 + 360 + 200 = 5282 twips,
    // converted with twipsToPixelsY.
    EXPECT_EQ(window.height(), twipsToPixelsY(GetParam().buttonsTop + 360 + 200));
    // The width does not depend on the tab: the frame is 9090 twips wide for every case.
    EXPECT_EQ(window.frameGeometry().width(), twipsToPixelsX(9090));
    for (const PrefsTab& other : window.tabs) {
        // Only the chosen panel shows and only its tab frame is boxed, while all panels share one
        // origin at top 1150 and left 240 twips.
        EXPECT_EQ(other.panel->isVisible(), &other == &tab) << other.key.toStdString();
        EXPECT_EQ(other.button->frameShape(), &other == &tab ? QFrame::Box : QFrame::NoFrame);
        EXPECT_DOUBLE_EQ(twipsOf(other.panel, "twipsTop"), 1150);
        EXPECT_DOUBLE_EQ(twipsOf(other.panel, "twipsLeft"), 240);
    }
    // About trades the asterisk note for the corner-resize checkbox; every other tab shows the
    // note instead.
    const bool about = tab.key == QLatin1String("about");
    EXPECT_EQ(window.lblAsterix->isVisible(), !about);
    EXPECT_EQ(window.chkEnableResizing->isVisible(), about);
    EXPECT_EQ(stored("lastSelectedTab"), tab.key);
    // The pressed look stays only on General.
    EXPECT_EQ(tab.iconClicked->isVisible(), tab.key == QLatin1String("general"));
    EXPECT_EQ(tab.icon->isVisible(), tab.key != QLatin1String("general"));
}

INSTANTIATE_TEST_SUITE_P(Prefs, TabBar, ::testing::ValuesIn(kTabCases), caseName<TabCase>);

TEST_F(Prefs, EveryTabClickWritesTheTabEvenWhenItIsSelected)
{
    startWith("lastSelectedTab=sounds\r\n");
    planetPrefs& window = opened();
    EXPECT_TRUE(window.findChild<QGroupBox*>("fraSounds")->isVisible());
    // The stored key is overwritten with "x" straight in the settings file. The check after the
    // click then passes only if clicking the already selected tab writes its key again.
    sPutINISetting(gblSettingsSection, QStringLiteral("lastSelectedTab"), QStringLiteral("x"),
                   gblSettingsFile);
    clickTab(*window.tabFor(QStringLiteral("sounds")));
    EXPECT_EQ(stored("lastSelectedTab"), QStringLiteral("sounds"));
}

TEST_F(Prefs, ATallerPanelMovesTheWindowUpSoItsButtonsStayOnTheScreen)
{
    // The screen's work area ends above a panel of the desktop along its bottom.
    fake().work = QRect(0, 0, 1920, 1040);
    startWith("lastSelectedTab=general\r\n");
    planetPrefs& window = opened();
    settle();
    const QRect area = fake().work;
    const PrefsTab& about = *window.tabFor(QStringLiteral("about"));
    const PrefsTab& general = *window.tabFor(QStringLiteral("general"));

    // Near the top, the taller panel fits below: the window stays where it is.
    window.move(area.left() + 20, area.top() + 5);
    settle();
    clickTab(about);
    settle();
    const int aboutHeight = window.frameGeometry().height();
    ASSERT_GT(aboutHeight, 0);
    // The window must stay put only when About's frame fits from 5 px below the area's top; a
    // taller frame may move, so the check is skipped then.
    if (aboutHeight <= area.height() - 5) {
        EXPECT_EQ(window.frameGeometry().top(), area.top() + 5);
    }

    // With General's bottom just above the screen's edge, About would put Save below it.
    clickTab(general);
    settle();
    // Places General's frame so its last row lies 11 px above the area's bottom: top = bottom - 10
    // - height, and the last row is top + height - 1.
    window.move(area.left() + 20, area.bottom() - 10 - window.frameGeometry().height());
    settle();
    clickTab(about);
    settle();
    const QRect frame = window.frameGeometry();
    // The frame moves up just enough to end on the area's last row, but never above its top. For
    // an area of rows 0..1039 and an 800 px frame, top = max(0, 1040 - 800) = 240.
    EXPECT_EQ(frame.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
    // Only the vertical place changes; the left edge stays where the move put it.
    EXPECT_EQ(frame.left(), area.left() + 20);
}

TEST_F(Prefs, AnUnknownStoredTabSelectsNothing)
{
    startWith("lastSelectedTab=General\r\n");
    planetPrefs& window = opened();
    EXPECT_TRUE(window.findChild<QGroupBox*>("fraGeneral")->isVisible());
    EXPECT_EQ(window.findChild<QFrame*>("fraGeneralButton")->frameShape(), QFrame::Box);
    // The stored "General" differs in case from the key "general". The buttons sit at 9000 twips,
    // not the 4722 General gives in kTabCases, and the stored value is left as it was.
    EXPECT_DOUBLE_EQ(twipsOf(window.btnSave, "twipsTop"), 9000);
    EXPECT_EQ(stored("lastSelectedTab"), QStringLiteral("General"));
}

TEST_F(Prefs, TheTabIconsComeFromTheShadesFiles)
{
    startWith("skinTheme=light\r\n");
    planetPrefs& window = opened();
    for (const PrefsTab& tab : window.tabs) {
        ASSERT_FALSE(tab.icon->pixmap().isNull()) << tab.key.toStdString();
        ASSERT_FALSE(tab.iconClicked->pixmap().isNull()) << tab.key.toStdString();
        // Drawn sharp for a screen of twice the density.
        EXPECT_EQ(tab.icon->pixmap().width(), 80);
    }
}

TEST_F(Prefs, TheRightClickMenuOpensOnThePanelsButNotOnThePositionFrame)
{
    startWith("lastSelectedTab=position\r\n");
    planetPrefs& window = opened();
    // A right press on the Position group box itself opens no menu, while one on its inner frame
    // or on the window does. The menu is hidden after each opening so the next check sees a fresh
    // show.
    send(window.findChild<QGroupBox*>("fraPosition"), QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_FALSE(window.menu.prefsMnuPopmenu->isVisible());
    send(window.findChild<QFrame*>("fraPositionInner"), QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_TRUE(window.menu.prefsMnuPopmenu->isVisible());
    window.menu.prefsMnuPopmenu->hide();
    send(&window, QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_TRUE(window.menu.prefsMnuPopmenu->isVisible());
    window.menu.prefsMnuPopmenu->hide();
}

TEST_F(Prefs, TheAboutTextShowsItsScrollBarOnlyUnderThePointer)
{
    startWith("lastSelectedTab=about\r\n");
    planetPrefs& window = opened();
    send(window.findChild<QGroupBox*>("fraAbout"), QEvent::MouseMove, Qt::NoButton);
    EXPECT_TRUE(window.aboutPanel.fraScrollbarCover->isVisible());
    // The cover hides while the pointer is over the text's viewport or over the cover itself, and
    // returns when the pointer moves onto the panel or the window.
    send(window.aboutPanel.txtAboutText->viewport(), QEvent::MouseMove, Qt::NoButton);
    EXPECT_FALSE(window.aboutPanel.fraScrollbarCover->isVisible());
    send(&window, QEvent::MouseMove, Qt::NoButton);
    EXPECT_TRUE(window.aboutPanel.fraScrollbarCover->isVisible());
    send(window.aboutPanel.fraScrollbarCover, QEvent::MouseMove, Qt::NoButton);
    EXPECT_FALSE(window.aboutPanel.fraScrollbarCover->isVisible());
}

TEST_F(Prefs, EveryPanelReadsWellAtBothDensities)
{
    for (int dpi : {96, 192}) {
        // The fake density is set before startWith, so the window of this pass is opened at it.
        fake().dpiX = fake().dpiY = dpi;
        startWith("");
        planetPrefs& window = opened();
        for (const PrefsTab& tab : window.tabs) {
            clickTab(tab);
            settle();
            const QImage picture = window.grab().toImage();
            saveSnapshot(picture, QStringLiteral("prefs-%1-%2.png").arg(tab.key).arg(dpi));
            // Every control of the panel fits inside it.
            QWidget* holder = tab.inner ? static_cast<QWidget*>(tab.inner) : tab.panel;
            for (QWidget* child : holder->findChildren<QWidget*>()) {
                // Unnamed children and children hidden within the holder are skipped.
                if (!child->isVisibleTo(holder) || child->objectName().isEmpty()) continue;
                const QRect inPanel(child->mapTo(tab.panel, QPoint()), child->size());
                EXPECT_TRUE(tab.panel->rect().contains(inPanel))
                    << tab.key.toStdString() << ' ' << child->objectName().toStdString() << " at "
                    << dpi;
            }
        }
        // Each density pass ends with unloadEverything before the next pass calls startWith.
        unloadEverything();
    }
}

TEST_F(Prefs, OnlyTheTabJustClickedMayKeepItsPressedPicture)
{
    // General keeps its pressed picture after its own click; the next tab chosen takes it away.
    const struct {
        const char* name;
        std::vector<const char*> clicks;
        bool generalPressed;
    } cases[] = {
        {"general alone", {"general"}, true},
        {"general then config", {"general", "config"}, false},
        {"general then about", {"general", "about"}, false},
        {"general, about, general", {"general", "about", "general"}, true},
        {"config then general", {"config", "general"}, true},
    };
    for (const auto& c : cases) {
        startWith("");
        planetPrefs& window = opened();
        for (const char* key : c.clicks) {
            const PrefsTab& tab = *window.tabFor(QString::fromLatin1(key));
            clickTab(tab);
            EXPECT_TRUE(tab.panel->isVisible()) << c.name;
        }
        // General's pressed and plain pictures must be exclusive: exactly one of the two shows,
        // depending on the last click.
        EXPECT_EQ(window.findChild<PictureBox*>("imgGeneralClicked")->isVisible(), c.generalPressed)
            << c.name;
        EXPECT_EQ(window.findChild<PictureBox*>("imgGeneral")->isVisible(), !c.generalPressed)
            << c.name;
        // No other tab keeps its pressed picture once the clicks are done, whatever their order.
        for (const PrefsTab& tab : window.tabs)
            if (tab.key != QLatin1String("general")) {
                EXPECT_FALSE(tab.iconClicked->isVisible())
                    << c.name << ' ' << tab.key.toStdString();
                EXPECT_TRUE(tab.icon->isVisible()) << c.name << ' ' << tab.key.toStdString();
            }
        unloadEverything();
    }
}
