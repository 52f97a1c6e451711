/*
 * Tests the About box end to end: it opens centred and fades in, and a click or certain keys fade
 * it out and hide it. They also check what it draws, where keyboard focus goes, and what a screen
 * reader is told. The fade timers are never left to run on their own. Each test calls the tick
 * slots itself, so every opacity step can be counted exactly.
 */
#include "core/globals.h"
#include "display/cfMain.h"
#include "display/cwAbout.h"
#include "graphics/shapedForm.h"
#include "testSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

namespace {

class About : public ZavoziTest {
protected:
    void SetUp() override
    {
        ZavoziTest::SetUp();
        // An empty settings text starts the program with no stored settings.
        startWith("");
    }
    ShapedForm& form() { return *gblMainWindow->aboutForm; }

    // Both fades run their ticks, as their timers would, until neither runs.
    void runFades()
    {
        // The cap of 100 ticks ends the loop even if a fade never turns its timer off, so a broken
        // fade fails an assertion instead of hanging.
        for (int tick = 0; tick < 100; ++tick) {
            const bool in = gblAboutWidget->fadeInTimer().isEnabled();
            const bool out = gblAboutWidget->fadeOutTimer().isEnabled();
            if (!in && !out) return;
            // Both timers are checked on each tick because closing during a fade-in can leave the
            // two running at once.
            if (in) gblAboutWidget->tmrFadeIn_Timer();
            if (out) gblAboutWidget->tmrFadeOut_Timer();
        }
    }
};

struct AboutKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool closes;
};

// Only the bare closing keys close the box; the same keys with Ctrl or Shift, and ordinary
// letters, must leave it open. Keypad Enter is its own key, sent with the keypad modifier.
const AboutKey kAboutKeys[] = {
    {"Escape", Qt::Key_Escape, Qt::NoModifier, true},
    {"Enter", Qt::Key_Return, Qt::NoModifier, true},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
    {"Space", Qt::Key_Space, Qt::NoModifier, true},
    {"Ctrl Space", Qt::Key_Space, Qt::ControlModifier, false},
    {"Shift Escape", Qt::Key_Escape, Qt::ShiftModifier, false},
    {"a letter", Qt::Key_A, Qt::NoModifier, false},
};

class AboutKeys : public About, public ::testing::WithParamInterface<AboutKey> {};

TEST_F(About, OpensCentredAndFadesInOverTwentyTicks)
{
    aboutClickEvent();
    EXPECT_TRUE(form().isVisible());
    // Integer division places it at (785, 203): 960 - 175 across and 540 - 337 down.
    EXPECT_EQ(form().left(), 1920 / 2 - 350 / 2);
    EXPECT_EQ(form().top(), 1080 / 2 - 675 / 2);
    EXPECT_TRUE(gblAboutWidget->show());
    EXPECT_TRUE(gblAboutWidget->fadeInTimer().isEnabled());
    // Twenty ticks of 20 ms make a fade of 400 ms.
    EXPECT_EQ(gblAboutWidget->fadeInTimer().interval(), 20);

    // Nineteen ticks must leave the fade short of full; only the twentieth reaches 1.0 and stops
    // the timer.
    for (int tick = 1; tick < 20; ++tick) gblAboutWidget->tmrFadeIn_Timer();
    EXPECT_TRUE(gblAboutWidget->fadeInTimer().isEnabled());
    EXPECT_LT(gblAboutWidget->opacity(), 1.0);
    gblAboutWidget->tmrFadeIn_Timer();
    EXPECT_EQ(gblAboutWidget->opacity(), 1.0);
    EXPECT_FALSE(gblAboutWidget->fadeInTimer().isEnabled());
}

TEST_F(About, AnyClickFadesItOutAndHidesIt)
{
    aboutClickEvent();
    for (int tick = 0; tick < 20; ++tick) gblAboutWidget->tmrFadeIn_Timer();

    QWidget* window = form().window();
    // The right button is used to show that any button closes the box, not only the left.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100),
                      window->mapToGlobal(QPointF(100, 100)), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    EXPECT_TRUE(gblAboutWidget->fadeOutTimer().isEnabled());

    for (int tick = 1; tick < 20; ++tick) gblAboutWidget->tmrFadeOut_Timer();
    EXPECT_TRUE(form().isVisible());
    gblAboutWidget->tmrFadeOut_Timer(); // the twentieth tick passes zero and hides it
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(gblAboutWidget->opacity(), 0.0);
    EXPECT_FALSE(gblAboutWidget->fadeOutTimer().isEnabled());
}

TEST_F(About, DrawsThePanelAndTheVersionLine)
{
    aboutClickEvent();
    for (int tick = 0; tick < 20; ++tick) gblAboutWidget->tmrFadeIn_Timer();
    const QImage image = renderForm(form());
    EXPECT_EQ(image.size(), QSize(350, 675));
    // The centre column at y 400 lies inside the panel, which is fully opaque there.
    EXPECT_EQ(qAlpha(image.pixel(175, 400)), 255);
    EXPECT_TRUE(cwAbout::versionLine().endsWith(QStringLiteral("version 1.0.0")));
    // The version line is padded with 124 spaces ahead of its text.
    EXPECT_TRUE(cwAbout::versionLine().startsWith(QString(124, QLatin1Char(' '))));

    // The version line is written in the band near the bottom right of the box: white text.
    int light = 0;
    // This scans a band 30 rows by 145 columns (4350 pixels); more than 30 pixels near white show
    // that the text was drawn.
    for (int y = 250; y < 280; ++y)
        for (int x = 200; x < 345; ++x)
            if (qGray(image.pixel(x, y)) > 200) ++light;
    EXPECT_GT(light, 30);
    saveSnapshot(image, QStringLiteral("about.png"));
}

TEST_P(AboutKeys, EscapeEnterAndSpaceCloseItAsAClickDoes)
{
    const AboutKey& c = GetParam();
    aboutClickEvent();
    // The fade-in is run out first, so the box starts from full opacity and a key that does not
    // close it leaves 1.0.
    runFades();
    QTest::keyClick(form().window(), c.key, c.modifiers);
    EXPECT_EQ(gblAboutWidget->fadeOutTimer().isEnabled(), c.closes);
    runFades();
    EXPECT_EQ(form().isVisible(), !c.closes);
    EXPECT_EQ(gblAboutWidget->opacity(), c.closes ? 0.0 : 1.0);
}

INSTANTIATE_TEST_SUITE_P(About, AboutKeys, ::testing::ValuesIn(kAboutKeys), caseName<AboutKey>);

TEST_F(About, ClosedWhileItFadesInItFadesAllTheWayOut)
{
    aboutClickEvent();
    // Five of the twenty ticks leave the box partly faded in when Escape arrives.
    for (int tick = 0; tick < 5; ++tick) gblAboutWidget->tmrFadeIn_Timer();
    QTest::keyClick(form().window(), Qt::Key_Escape);
    runFades();
    // Both timers must end, and opacity must reach 0 rather than stop at the level the fade-in had
    // reached.
    EXPECT_FALSE(gblAboutWidget->fadeInTimer().isEnabled());
    EXPECT_FALSE(gblAboutWidget->fadeOutTimer().isEnabled());
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(gblAboutWidget->opacity(), 0.0);
}

TEST_F(About, ItTakesTheKeyboardAndGivesItBackToTheWindowThatHadIt)
{
    QWidget opener;
    opener.resize(200, 100);
    // A window of the test is made active first, so there is a window for the box to hand the
    // keyboard back to.
    opener.show();
    opener.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));

    aboutClickEvent();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form().window()));
    // A screen reader is told of the focus, not only of the window.
    EXPECT_EQ(QApplication::focusWidget(), form().window());
    runFades();
    QTest::keyClick(form().window(), Qt::Key_Escape);
    runFades();
    EXPECT_FALSE(form().isVisible());
    // After the box hides, the activation must return to the window that opened it.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&opener));
}

TEST_F(About, AScreenReaderReadsItAsTheAboutTextNotAsTheWidget)
{
    QAccessibleInterface* about = QAccessible::queryAccessibleInterface(form().window());
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->role(), QAccessible::Dialog);
    EXPECT_EQ(about->text(QAccessible::Name), QStringLiteral("About Zavozi"));
    const QString text = about->text(QAccessible::Description);
    for (const char* said : {"A planet for your desktop", "Ctrl and mouse wheel", "right click",
                             "Version 1.0.0", "Escape"})
        EXPECT_TRUE(text.contains(QLatin1String(said))) << said;

    // The widget's own window is read as before.
    QAccessibleInterface* widget =
        QAccessible::queryAccessibleInterface(gblMainWindow->planetForm->window());
    ASSERT_NE(widget, nullptr);
    // The role and name of the planet's window must stay apart from the box's, so the About text
    // is not read for it.
    EXPECT_NE(widget->role(), QAccessible::Dialog);
    EXPECT_EQ(widget->text(QAccessible::Name), QStringLiteral("planet Widget"));
}

} // namespace
