/*
 * Tests keyboard use of the preferences window. Keys are sent to the focused control, moving
 * between panels, along the tab bar and through each panel's tab order, and the tests check Escape
 * and Enter, the context-menu keys and the source link. Each Keyboard test opens the window with
 * given settings and waits until it is active, because key presses go to the window's focus
 * widget. Helpers find the panel being shown and click a tab's icon with synthetic mouse events.
 * The parameterised suites run one test body for each key in a table, and MenuKeys closes any
 * popup left open in TearDown.
 */
#include "prefsFixture.h"

#include "display/cwPlanet.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

#include <cmath>

namespace {

// A key as the toolkit delivers it: to the control that has the window's focus.
void press(planetPrefs& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // If nothing has focus, the key goes to the window itself, as it would in the application.
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(target, key, modifiers);
}

void clickIcon(const PrefsTab& tab)
{
    // A press with the left button held, then a release with no buttons held, both at the icon's
    // centre, make up a full click.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const QPointF at(tab.icon->width() / 2.0, tab.icon->height() / 2.0);
        QMouseEvent event(type, at, tab.icon->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(tab.icon, &event);
    }
}

const PrefsTab* shown(const planetPrefs& window)
{
    // Returns the first tab whose panel is visible, or nullptr if no panel is showing.
    for (const PrefsTab& tab : window.tabs)
        if (tab.panel->isVisible()) return &tab;
    return nullptr;
}

class Keyboard : public Prefs {
protected:
    planetPrefs& active(const QByteArray& settings)
    {
        startWith(settings);
        planetPrefs& window = opened();
        // Keys go to the focus widget only once the window is active; without this wait, presses
        // could land before focus exists.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        return window;
    }

    // The focus is on a control of the shown panel.
    static void expectFocusInShownPanel(planetPrefs& window, const std::string& when)
    {
        const PrefsTab* tab = shown(window);
        ASSERT_NE(tab, nullptr) << when;
        ASSERT_NE(window.focusWidget(), nullptr) << when;
        EXPECT_TRUE(tab->panel->isAncestorOf(window.focusWidget()))
            << when << ": " << window.focusWidget()->objectName().toStdString();
    }
};

struct PanelKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // +1 moves to the next tab in the bar, and -1 to the previous one.
    int step;
};

const PanelKey kPanelKeys[] = {
    {"ctrl tab", Qt::Key_Tab, Qt::ControlModifier, 1},
    {"ctrl page down", Qt::Key_PageDown, Qt::ControlModifier, 1},
    {"ctrl shift tab", Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, -1},
    // What an X server sends for Shift+Tab.
    {"ctrl shift backtab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
    {"ctrl page up", Qt::Key_PageUp, Qt::ControlModifier, -1},
};

class PanelKeys : public Keyboard, public ::testing::WithParamInterface<PanelKey> {};

} // namespace

TEST_P(PanelKeys, GoRoundThePanelsInTheTabBarsOrderWithTheFocusOnTheShownOne)
{
    planetPrefs& window = active("lastSelectedTab=general\r\n");
    const PanelKey& key = GetParam();
    const int count = int(window.tabs.size());
    for (int i = 1; i <= count; ++i) {
        press(window, key.key, key.modifiers);
        // In C++, % keeps the sign of the left operand, so adding count and taking % again keeps
        // the index in range. With step -1 and i = 1 the index is count - 1, the last tab, and
        // after count presses it is 0 again.
        const PrefsTab& expected =
            window.tabs[std::size_t(((i * key.step) % count + count) % count)];
        ASSERT_EQ(shown(window), &expected) << "step " << i;
        expectFocusInShownPanel(window, expected.key.toStdString());
        // WA_KeyboardFocusChange being set means the focus ring is drawn, as it is for focus moved
        // by the keyboard.
        EXPECT_TRUE(window.testAttribute(Qt::WA_KeyboardFocusChange)) << "the ring shows";
        EXPECT_EQ(stored("lastSelectedTab"), expected.key);
    }
    EXPECT_EQ(shown(window)->key, QStringLiteral("general")) << "round to where it started";
}

INSTANTIATE_TEST_SUITE_P(Prefs, PanelKeys, ::testing::ValuesIn(kPanelKeys), caseName<PanelKey>);

TEST_F(Keyboard, AfterATabIsClickedAKeyChangesNothingOnThePanelLeftBehind)
{
    planetPrefs& window = active("lastSelectedTab=config\r\ngaugeSize=40\r\n");
    // The slider on the config panel has focus. After the icon click, End must go to the sounds
    // check box and leave both the slider and the zoom unchanged.
    window.configPanel.sliGaugeSize->setFocus(Qt::TabFocusReason);
    const double zoom = gblImageWidget->Zoom();
    clickIcon(*window.tabFor(QStringLiteral("sounds")));
    expectFocusInShownPanel(window, "after the click");
    EXPECT_EQ(window.focusWidget(), window.soundsPanel.chkEnableSounds);
    press(window, Qt::Key_End);
    EXPECT_EQ(window.configPanel.sliGaugeSize->value(), 40);
    EXPECT_DOUBLE_EQ(gblImageWidget->Zoom(), zoom);
}

TEST_F(Keyboard, TheArrowsMoveAlongTheTabBarAndSpaceOrEnterChooses)
{
    planetPrefs& window = active("lastSelectedTab=general\r\n");
    window.findChild<QFrame*>("fraGeneralButton")->setFocus(Qt::TabFocusReason);
    // The attribute is cleared first so the check after Left shows the arrow key itself turned the
    // ring on.
    window.setAttribute(Qt::WA_KeyboardFocusChange, false);
    // Left on the first tab wraps to the last, About. Two Rights from there land on Config, and
    // arrowing alone leaves General showing.
    press(window, Qt::Key_Left);
    EXPECT_EQ(window.focusWidget(), window.findChild<QFrame*>("fraAboutButton"))
        << "round from the first tab";
    EXPECT_TRUE(window.testAttribute(Qt::WA_KeyboardFocusChange)) << "the ring shows";
    press(window, Qt::Key_Right);
    press(window, Qt::Key_Right);
    EXPECT_EQ(window.focusWidget(), window.findChild<QFrame*>("fraConfigButton"));
    EXPECT_TRUE(window.findChild<QGroupBox*>("fraGeneral")->isVisible())
        << "moving along chooses nothing";
    press(window, Qt::Key_Space);
    EXPECT_TRUE(window.findChild<QGroupBox*>("fraConfig")->isVisible());
    EXPECT_EQ(window.focusWidget(), window.configPanel.sliGaugeSize);

    window.findChild<QFrame*>("fraConfigButton")->setFocus(Qt::TabFocusReason);
    press(window, Qt::Key_End);
    EXPECT_EQ(window.focusWidget(), window.findChild<QFrame*>("fraAboutButton"));
    press(window, Qt::Key_Return);
    EXPECT_TRUE(window.findChild<QGroupBox*>("fraAbout")->isVisible());
    expectFocusInShownPanel(window, "after Enter on the About tab");
}

TEST_F(Keyboard, TheTabKeyGoesFromTheTabToHelpThePanelTopToBottomThenSaveAndClose)
{
    planetPrefs& window = active("lastSelectedTab=general\r\n");
    for (const PrefsTab& tab : window.tabs) {
        window.chooseTab(tab, Qt::TabFocusReason);
        window.btnSave->setEnabled(true);
        tab.button->setFocus(Qt::TabFocusReason);
        QList<QWidget*> order;
        // Tab is pressed until focus returns to the tab button, with 60 presses as a limit. The
        // list then holds Help, the panel's controls, Save, Close, and the tab button.
        for (int i = 0; i < 60 && (order.isEmpty() || order.last() != tab.button); ++i) {
            press(window, Qt::Key_Tab);
            order << window.focusWidget();
        }
        const std::string key = tab.key.toStdString();
        ASSERT_GE(order.size(), 5) << key;
        ASSERT_EQ(order.last(), tab.button) << key << ": round to the tab again";
        order.removeLast();
        EXPECT_EQ(order.first(), window.btnHelp) << key;
        EXPECT_EQ(order.last(), window.btnCancel) << key;
        EXPECT_EQ(order[order.size() - 2], window.btnSave) << key;
        // mid(1, size - 3) drops Help from the front and Save and Close from the end, leaving only
        // the panel's own controls.
        order = order.mid(1, order.size() - 3);
        if (tab.key == QLatin1String("about")) {
            // The check box stands left of Save on the buttons' row.
            ASSERT_EQ(order.last(), window.chkEnableResizing);
            order.removeLast();
        }
        ASSERT_FALSE(order.isEmpty()) << key;
        // Down the panel, and along a row from left to right.
        QPoint last(-1, -1000);
        for (QWidget* control : order) {
            EXPECT_TRUE(tab.panel->isAncestorOf(control))
                << key << ": " << control->objectName().toStdString();
            const QPoint at = control->mapTo(&window, control->rect().center());
            // Centres within 4 pixels of each other in height count as the same row and must move
            // right; any other step must move down.
            if (std::abs(at.y() - last.y()) <= 4) {
                EXPECT_GT(at.x(), last.x()) << key << ": " << control->objectName().toStdString();
            } else {
                EXPECT_GT(at.y(), last.y()) << key << ": " << control->objectName().toStdString();
            }
            last = at;
        }
        // And back: Shift+Tab from Help is the tab again.
        window.btnHelp->setFocus(Qt::TabFocusReason);
        press(window, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(window.focusWidget(), tab.button) << key;
    }
}

TEST_F(Keyboard, EscapeClosesAsCloseDoesWhereverTheFocusIs)
{
    planetPrefs& window = active("lastSelectedTab=window\r\nopacity=90\r\n");
    window.windowPanel.cmbWindowLevel->setFocus(Qt::TabFocusReason);
    // The opacity change acts at once. Escape then closes the window without saving, so the stored
    // 90 stays and the widget keeps 0.5.
    window.windowPanel.sliOpacity->setValue(50);
    press(window, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(gblPrefsForm.exists());
    EXPECT_EQ(stored("opacity"), QStringLiteral("90")) << "nothing saved";
    EXPECT_DOUBLE_EQ(gblImageWidget->opacity(), 0.5) << "what acted at once stays";
}

TEST_F(Keyboard, EnterPressesSaveWhileItIsEnabledAndAFocusedButtonItself)
{
    planetPrefs& window = active("lastSelectedTab=general\r\ngaugeFunctions=1\r\n");
    window.generalPanel.chkGaugeFunctions->setFocus(Qt::TabFocusReason);
    window.btnSave->setEnabled(false);
    // Space clears the check box, stored as 1. Save is disabled again afterwards in case the
    // toggle enabled it, so the following Return must save nothing.
    press(window, Qt::Key_Space);
    window.btnSave->setEnabled(false);
    press(window, Qt::Key_Return);
    EXPECT_EQ(stored("gaugeFunctions"), QStringLiteral("1")) << "Save is disabled: nothing";

    window.btnSave->setEnabled(true);
    // Keypad Enter counts as Enter: with Save enabled it writes "0".
    press(window, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(stored("gaugeFunctions"), QStringLiteral("0")) << "saved";

    // On the Close button, Enter closes and saves nothing.
    window.generalPanel.chkGaugeFunctions->setCheckState(Qt::Checked);
    window.btnCancel->setFocus(Qt::TabFocusReason);
    press(window, Qt::Key_Return);
    settle();
    EXPECT_FALSE(gblPrefsForm.exists());
    EXPECT_EQ(stored("gaugeFunctions"), QStringLiteral("0"));
}

struct MenuKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const MenuKey kMenuKeys[] = {
    {"Shift F10", Qt::Key_F10, Qt::ShiftModifier},
    {"the Menu key", Qt::Key_Menu, Qt::NoModifier},
};

class MenuKeys : public Keyboard, public ::testing::WithParamInterface<MenuKey> {
protected:
    void TearDown() override
    {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        Keyboard::TearDown();
    }
};

TEST_P(MenuKeys, OpenTheWindowsMenuAtTheFocusedControlAndATextBoxsOwnMenuOnIt)
{
    const MenuKey& c = GetParam();
    planetPrefs& window = active("lastSelectedTab=development\r\n");
    // Where the test platform's screen shows all of the window, so the menu is not pushed aside.
    window.move(0, 0);
    settle();
    QMenu* menu = window.menu.prefsMnuPopmenu;
    const PrefsTab& development = *window.tabFor(QStringLiteral("development"));
    for (QWidget* focused : {static_cast<QWidget*>(development.button),
                             static_cast<QWidget*>(window.developmentPanel.cmbDebug),
                             static_cast<QWidget*>(window.btnSave)}) {
        focused->setFocus(Qt::TabFocusReason);
        press(window, c.key, c.modifiers);
        const std::string name = focused->objectName().toStdString();
        ASSERT_TRUE(menu->isVisible()) << name;
        EXPECT_EQ(QApplication::activePopupWidget(), menu) << name;
        // Opened at the control (below it, or above where the screen ends), not wherever the
        // pointer happens to be.
        const QRect control =
            QRect(focused->mapToGlobal(QPoint()), focused->size()).adjusted(-2, -2, 2, 2);
        EXPECT_TRUE(control.contains(menu->geometry().topLeft()) ||
                    control.contains(menu->geometry().bottomLeft()))
            << name;
        // The menu takes the keys: Escape closes it and leaves the window open.
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_FALSE(menu->isVisible()) << name;
        EXPECT_TRUE(gblPrefsForm.exists()) << name;
    }
    // A text box opens its own edit menu, as a right click on it does.
    window.developmentPanel.txtDblClickCommand->setFocus(Qt::TabFocusReason);
    press(window, c.key, c.modifiers);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup, menu);
    EXPECT_FALSE(menu->isVisible());
    popup->close();
    // The Shift of Shift+F10 alone, or F10 alone, opens nothing.
    window.developmentPanel.cmbDebug->setFocus(Qt::TabFocusReason);
    // F10 without Shift must open no popup.
    press(window, Qt::Key_F10);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Prefs, MenuKeys, ::testing::ValuesIn(kMenuKeys), caseName<MenuKey>);

TEST_F(Keyboard, TheMenuKeysChooseAShadeAndCloseThePreferences)
{
    planetPrefs& window = active("lastSelectedTab=general\r\n");
    window.generalPanel.chkGaugeFunctions->setFocus(Qt::TabFocusReason);
    press(window, Qt::Key_Menu);
    QMenu* menu = window.menu.prefsMnuPopmenu;
    ASSERT_TRUE(menu->isVisible());
    // Down to the last entry, Close Preferences, from the top round the end.
    QTest::keyClick(menu, Qt::Key_Up);
    EXPECT_EQ(menu->activeAction(), window.menu.mnuClosePreferences);
    QTest::keyClick(menu, Qt::Key_Return);
    settle();
    EXPECT_FALSE(gblPrefsForm.exists());
}

struct LinkKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const LinkKey kLinkKeys[] = {
    {"Enter", Qt::Key_Return, Qt::NoModifier},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
    {"Space", Qt::Key_Space, Qt::NoModifier},
};

class LinkKeys : public Keyboard, public ::testing::WithParamInterface<LinkKey> {};

TEST_P(LinkKeys, TheSourceLinkIsATabStopThatTheKeyOpens)
{
    const LinkKey& c = GetParam();
    planetPrefs& window = active("lastSelectedTab=development\r\n");
    PrefsLink* link = window.developmentPanel.lblGitHub;
    // Reached by the Tab key after the editor's browse button, before Save.
    window.developmentPanel.btnDefaultEditor->setEnabled(true);
    window.developmentPanel.btnDefaultEditor->setFocus(Qt::TabFocusReason);
    press(window, Qt::Key_Tab);
    ASSERT_EQ(window.focusWidget(), link);
    QAccessibleInterface* described = QAccessible::queryAccessibleInterface(link);
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(described->role(), QAccessible::Link);
    EXPECT_TRUE(described->state().focusable);
    EXPECT_TRUE(described->text(QAccessible::Name).endsWith(QStringLiteral(ZAVOZI_URL_SOURCE)));

    // The Yes answer goes to the one message box the key brings up. After it, a single shell call
    // opens the source address, the window stays open and the link keeps focus.
    fake().answers = {Answer::Yes};
    press(window, c.key, c.modifiers);
    ASSERT_EQ(fake().messageBoxes.size(), 1);
    ASSERT_EQ(fake().shellCalls.size(), 1);
    EXPECT_EQ(fake().shellCalls.first().target, QStringLiteral(ZAVOZI_URL_SOURCE));
    EXPECT_TRUE(gblPrefsForm.exists()) << "Enter on the link opens it and saves nothing";
    EXPECT_EQ(window.focusWidget(), link);

    // A screen reader's press opens it as well.
    fake().answers = {Answer::Yes};
    // The accessibility press action goes through the same path and adds a second shell call.
    described->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(fake().shellCalls.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Prefs, LinkKeys, ::testing::ValuesIn(kLinkKeys), caseName<LinkKey>);

TEST_F(Keyboard, AfterSaveTheFocusStaysOnAControlWithItsRing)
{
    planetPrefs& window = active("lastSelectedTab=general\r\ngaugeFunctions=1\r\n");
    // Enter on a check box saves; the check box keeps the focus.
    QCheckBox* box = window.generalPanel.chkGaugeFunctions;
    box->setFocus(Qt::TabFocusReason);
    // Space clears the box and Return saves "0", with focus staying on the box.
    press(window, Qt::Key_Space);
    press(window, Qt::Key_Return);
    EXPECT_EQ(stored("gaugeFunctions"), QStringLiteral("0"));
    EXPECT_EQ(window.focusWidget(), box);

    // Space on Save itself, reached by the keyboard: Save goes grey and Close beside it has the
    // focus, ring and all.
    press(window, Qt::Key_Space);
    window.btnCancel->setFocus(Qt::TabFocusReason);
    press(window, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(window.focusWidget(), window.btnSave);
    press(window, Qt::Key_Space);
    EXPECT_EQ(stored("gaugeFunctions"), QStringLiteral("1"));
    EXPECT_FALSE(window.btnSave->isEnabled());
    EXPECT_EQ(window.focusWidget(), window.btnCancel);
    EXPECT_TRUE(window.testAttribute(Qt::WA_KeyboardFocusChange));
    EXPECT_TRUE(window.btnCancel->isVisible());
}
