#include "prefsFixture.h"

#include "display/cwPlanet.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

#include <cmath>

namespace {

// A key as the toolkit delivers it: to the control that has the window's focus.
void press(planetPrefs& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(target, key, modifiers);
}

void clickIcon(const PrefsTab& tab)
{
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
        const PrefsTab& expected =
            window.tabs[std::size_t(((i * key.step) % count + count) % count)];
        ASSERT_EQ(shown(window), &expected) << "step " << i;
        expectFocusInShownPanel(window, expected.key.toStdString());
        EXPECT_TRUE(window.testAttribute(Qt::WA_KeyboardFocusChange)) << "the ring shows";
        EXPECT_EQ(stored("lastSelectedTab"), expected.key);
    }
    EXPECT_EQ(shown(window)->key, QStringLiteral("general")) << "round to where it started";
}

INSTANTIATE_TEST_SUITE_P(Prefs, PanelKeys, ::testing::ValuesIn(kPanelKeys), caseName<PanelKey>);

TEST_F(Keyboard, AfterATabIsClickedAKeyChangesNothingOnThePanelLeftBehind)
{
    planetPrefs& window = active("lastSelectedTab=config\r\ngaugeSize=40\r\n");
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
    window.setAttribute(Qt::WA_KeyboardFocusChange, false);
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
    press(window, Qt::Key_Space);
    window.btnSave->setEnabled(false);
    press(window, Qt::Key_Return);
    EXPECT_EQ(stored("gaugeFunctions"), QStringLiteral("1")) << "Save is disabled: nothing";

    window.btnSave->setEnabled(true);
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
