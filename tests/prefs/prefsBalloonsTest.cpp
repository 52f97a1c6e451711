/*
 * Tests the help balloons of the preferences panels. One HelpBalloon at a time lives in
 * tooltipHwnd: a mouse move over a panel, its inner frame or a described control builds or reuses
 * it, then its delayTimer runs before it shows and its visibleTimer while it is up. The Balloons
 * helpers send moves, leaves and tooltip requests and find a point over something a balloon
 * describes. Tables cover the two switches, each host, balloons meeting tooltips and spots where
 * the wait starts or not; showNow and popDown move the balloon on without its timers.
 */
#include "prefsFixture.h"

#include "prefs/help/helpBalloon.h"
#include "prefs/help/modTooltips.h"

#include <QApplication>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <utility>

namespace {

class Balloons : public Prefs {
protected:
    void TearDown() override
    {
        // The window is unloaded before the base teardown runs.
        unloadPreferences();
        Prefs::TearDown();
    }

public:
    // The steps of the tables below use these too.

    // The pointer moves over the control where the toolkit would tell it so: the widget under the
    // pointer gets the move, whether it follows the pointer or not.
    static void moveOver(QWidget* control, QPoint at)
    {
        // A plain move with no button held, carrying both the local and the screen position.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(control->mapToGlobal(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(control, &move);
    }
    // ... over something the control's balloon describes.
    static void moveOver(QWidget* control) { moveOver(control, describedBy(control)); }

    // A point over something the control's balloon describes: the first caption or note without
    // a tooltip of its own, the panel's title where the panel holds only its inner frame, or the
    // single control itself.
    static QPoint describedBy(QWidget* control, int along = 0)
    {
        // A control that is neither a frame nor a panel is described as a whole: its centre,
        // shifted right by along.
        if (!qobject_cast<QFrame*>(control) && !qobject_cast<QGroupBox*>(control))
            return control->rect().center() + QPoint(along, 0);
        // Labels are taken in findChildren order; the first one shown, with text, without a
        // tooltip of its own and not inside an inner frame gives the point.
        for (QLabel* label : control->findChildren<QLabel*>()) {
            if (!label->isVisible() || !label->toolTip().isEmpty() || label->text().isEmpty() ||
                !directlyOn(label, control))
                continue;
            // 4 px in from the label's left edge plus along, halfway down, in the control's
            // coordinates.
            return label->mapTo(control, QPoint(4 + along, label->height() / 2));
        }
        // The title sits on the panel's upper edge, a little in from its left side.
        auto* panel = qobject_cast<QGroupBox*>(control);
        // For a title 120 px wide and along 0 this gives x = 10 + 60 = 70, and y half the font's
        // height.
        return {10 + panel->fontMetrics().horizontalAdvance(panel->title()) / 2 + along,
                panel->fontMetrics().height() / 2};
    }

    // On the control itself or on a holder that only lines controls up, not on an inner frame.
    static bool directlyOn(const QWidget* widget, const QWidget* control)
    {
        // Walks up from the label's parent; the label comes from control->findChildren, so the
        // walk ends at control. A frame or panel on the way means an inner frame holds it. The
        // label itself, a QFrame too, is never tested.
        for (const QWidget* up = widget->parentWidget(); up != control; up = up->parentWidget())
            if (qobject_cast<const QFrame*>(up) || qobject_cast<const QGroupBox*>(up)) return false;
        return true;
    }

    static void leave(QWidget* control)
    {
        QEvent left(QEvent::Leave);
        QApplication::sendEvent(control, &left);
    }

    // The toolkit asks the widget under the resting pointer for its tooltip; unanswered, the
    // question goes on to its parents.
    static void requestTooltip(QWidget* widget, QPoint at)
    {
        QHelpEvent ask(QEvent::ToolTip, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &ask);
    }

    // Up means built and visible; a balloon still waiting on its delay counts as not up.
    static bool balloonUp() { return tooltipHwnd && tooltipHwnd->isVisible(); }

    static QRect onScreen(const QWidget* widget)
    {
        // The widget's rectangle in screen coordinates.
        return {widget->mapToGlobal(QPoint()), widget->size()};
    }

    static HelpBalloon* balloonOver(const QWidget* control)
    {
        // There is only the one balloon, so when it belongs to another control this gives nullptr.
        return tooltipHwnd && tooltipHwnd->tool() == control ? tooltipHwnd : nullptr;
    }

    static int balloonWindows()
    {
        int count = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<HelpBalloon*>(top)) ++count;
        return count;
    }

    static bool anyTimerRunning(const HelpBalloon* balloon)
    {
        // True while the balloon waits to show or waits to go.
        return balloon->delayTimer().isActive() || balloon->visibleTimer().isActive();
    }
};

// control is an object name, title the expected balloon title (nullptr: not checked), tab the key
// of the tab that shows it.
struct Host {
    const char* control;
    const char* title;
    const char* tab;
};

// Every panel appears with its inner frame under one title; the resize box and the current-size
// box carry balloons of their own.
const Host kHosts[] = {
    {"fraGeneral", "Help on Essential Configuration", "general"},
    {"fraGeneralInner", "Help on Essential Configuration", "general"},
    {"fraConfig", "Help on Configuration", "config"},
    {"fraConfigInner", "Help on Configuration", "config"},
    {"fraFonts", "Help on Setting the Fonts", "fonts"},
    {"fraFontsInner", "Help on Setting the Fonts", "fonts"},
    {"fraSounds", "Help on Configuring Sounds", "sounds"},
    {"fraSoundsInner", "Help on Configuring Sounds", "sounds"},
    {"fraPosition", "Help on Tablet Positioning", "position"},
    {"fraPositionInner", "Help on Tablet Positioning", "position"},
    {"fraDevelopment", "Help on the Development Tab", "development"},
    {"fraDevelopmentInner", "Help on the Development Tab", "development"},
    {"fraWindow", nullptr, "window"},
    {"fraWindowInner", nullptr, "window"},
    {"fraAbout", "Help on the About Tab", "about"},
    {"chkEnableResizing", "Help on Resizing", "about"},
    {"txtPrefsFontCurrentSize", "Help on Setting the Font size Dynamically", "fonts"},
};

// The two switches in every combination. Balloons off meant off only for some panels: the
// Configuration, Sounds, Window and About panels, the Position panel's frame and the resize box
// followed the tooltip switch instead.
struct Switches {
    const char* tooltips;
    const char* balloons;
    // Whether a move over a host must leave a balloon for it.
    bool balloonShows;
};

const Switches kSwitches[] = {
    {"1", "0", false}, // balloons off, tooltips on: the case some panels ignored
    {"0", "0", false},
    {"0", "1", true},
    {"1", "1", true},
};

TEST_F(Balloons, EveryBalloonFollowsTheBalloonSwitchAloneOnEveryPanel)
{
    planetPrefs& window = opened();
    for (const Switches& switches : kSwitches) {
        gblEnableTooltips = QString::fromLatin1(switches.tooltips);
        gblEnableBalloonTooltips = QString::fromLatin1(switches.balloons);
        for (const Host& host : kHosts) {
            SCOPED_TRACE(std::string(host.control) + " tooltips " + switches.tooltips +
                         " balloons " + switches.balloons);
            // Removed first, so the balloon found afterwards comes from this move alone.
            window.DestroyToolTip();
            // Laid out as on the screen, so the point moved over is the frame's own.
            window.picButtonMouseUpEvent(*window.tabFor(QString::fromLatin1(host.tab)));
            QWidget* widget = control<QWidget>(host.control);
            ASSERT_NE(widget, nullptr);
            moveOver(widget);
            HelpBalloon* balloon = balloonOver(widget);
            // The balloon switch alone decides; the tooltip switch makes no difference.
            EXPECT_EQ(balloon != nullptr, switches.balloonShows);
            if (!balloon) continue;
            if (host.title) {
                EXPECT_EQ(balloon->look().title, QString::fromUtf8(host.title));
            }
            EXPECT_EQ(balloon->look().icon, 1);
            EXPECT_TRUE(balloon->look().balloon);
            // No line of the wrapped text is longer than 50 characters.
            for (const QString& line : balloon->look().text.split(QStringLiteral("\r\n")))
                EXPECT_LE(line.size(), 50) << line.toStdString();
            // The move starts a 600 ms wait; once shown, the balloon stays 7500 ms.
            EXPECT_TRUE(balloon->delayTimer().isActive());
            EXPECT_EQ(balloon->delayTimer().interval(), 600);
            EXPECT_EQ(balloon->visibleTimer().interval(), 7500);
        }
    }
}

TEST_F(Balloons, TheBalloonSettingIsFollowedAtOnceFromItsCheckBox)
{
    startWith("enableBalloonTooltips=1\r\n");
    planetPrefs& window = opened();
    // Unchecking the box takes effect at once, without saving.
    window.configPanel.chkEnableBalloonTooltips->setCheckState(Qt::Unchecked);
    moveOver(window.findChild<QFrame*>("fraGeneralInner"));
    EXPECT_EQ(balloonOver(window.findChild<QFrame*>("fraGeneralInner")), nullptr);
    window.configPanel.chkEnableBalloonTooltips->setCheckState(Qt::Checked);
    moveOver(window.findChild<QFrame*>("fraGeneralInner"));
    EXPECT_NE(balloonOver(window.findChild<QFrame*>("fraGeneralInner")), nullptr);
}

TEST_F(Balloons, RepeatedMovesOverOneFrameKeepOneBalloonWindowAndAnotherFrameReplacesIt)
{
    gblEnableBalloonTooltips = QStringLiteral("1");
    planetPrefs& window = opened();
    moveOver(window.findChild<QFrame*>("fraGeneralInner"));
    HelpBalloon* first = tooltipHwnd;
    ASSERT_NE(first, nullptr);
    // Five more moves, 1 to 5 px along the same caption, keep the same balloon.
    for (int x = 1; x < 6; ++x)
        moveOver(window.findChild<QFrame*>("fraGeneralInner"),
                 describedBy(window.findChild<QFrame*>("fraGeneralInner"), x));
    EXPECT_EQ(tooltipHwnd, first);
    EXPECT_EQ(balloonWindows(), 1);

    // Over the panel's title the panel's balloon takes over; over the inner frame, which passes
    // its moves on to the panel, the inner frame keeps its own.
    moveOver(window.findChild<QGroupBox*>("fraGeneral"));
    EXPECT_NE(balloonOver(window.findChild<QGroupBox*>("fraGeneral")), nullptr);
    EXPECT_EQ(balloonWindows(), 1);
    moveOver(window.findChild<QFrame*>("fraGeneralInner"));
    EXPECT_NE(balloonOver(window.findChild<QFrame*>("fraGeneralInner")), nullptr);
    // Only one balloon window exists after each change of owner.
    EXPECT_EQ(balloonWindows(), 1);
}

TEST_F(Balloons, OverAControlOfThePanelThePanelsBalloonGivesWayToTheControlsTooltip)
{
    gblEnableTooltips = QStringLiteral("1");
    gblEnableBalloonTooltips = QStringLiteral("1");
    planetPrefs& window = opened();
    window.picButtonMouseUpEvent(*window.tabFor(QStringLiteral("config")));
    QWidget* inner = window.findChild<QFrame*>("fraConfigInner");
    QCheckBox* box = window.configPanel.chkEnableTooltips;
    // The check box must be what the inner frame has under that point, so the move really lands on
    // the box.
    const QPoint overCheckBox = box->rect().center();
    ASSERT_EQ(inner->childAt(box->mapTo(inner, overCheckBox)), box);
    // The move goes where the toolkit delivers it: to the check box under the pointer.
    moveOver(box, overCheckBox);
    // Over the check box no balloon is started for the frame.
    EXPECT_EQ(balloonOver(inner), nullptr);

    moveOver(inner);
    HelpBalloon* balloon = balloonOver(inner);
    ASSERT_NE(balloon, nullptr);
    // Shown at once; a move onto the check box then takes it down and stops both timers.
    balloon->showNow();
    moveOver(box, overCheckBox);
    EXPECT_FALSE(balloon->isVisible());
    EXPECT_FALSE(anyTimerRunning(balloon));
    // Over a label the pointer is still over the panel.
    const QLabel* label = control<QLabel>("lblConfiguration(2)");
    ASSERT_EQ(label->parentWidget(), inner);
    moveOver(inner, label->geometry().center());
    // The same balloon object serves the frame again.
    EXPECT_EQ(balloonOver(inner), balloon);
}

TEST_F(Balloons, TheBalloonWaitsItsDelayStaysItsTimeAndLeavesNoTimerRunning)
{
    gblEnableBalloonTooltips = QStringLiteral("1");
    planetPrefs& window = opened();
    window.picButtonMouseUpEvent(*window.tabFor(QStringLiteral("general")));
    QWidget* inner = window.findChild<QFrame*>("fraGeneralInner");
    // 16 px into the first caption: the balloon is built but waits.
    moveOver(inner, describedBy(inner, 16));
    HelpBalloon* balloon = tooltipHwnd;
    ASSERT_NE(balloon, nullptr);
    EXPECT_FALSE(balloon->isVisible());
    // The wait is single-shot, so it shows the balloon once, not over and over.
    EXPECT_TRUE(balloon->delayTimer().isSingleShot());

    balloon->showNow();
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_FALSE(balloon->delayTimer().isActive());
    EXPECT_TRUE(balloon->visibleTimer().isActive());
    // It points at the pointer.
    const QPoint pointer = inner->mapToGlobal(describedBy(inner, 16));
    const BalloonPlacement& placed = balloon->placement();
    // The stem tip sits on the pointer: its x is the window's left plus stemTipX, its y the
    // window's bottom when the stem is below and its top otherwise.
    EXPECT_EQ(placed.window.left() + placed.stemTipX, pointer.x());
    EXPECT_EQ(placed.stemBelow ? placed.window.bottom() : placed.window.top(), pointer.y());

    // Moves while it is up neither move it nor start the wait again.
    moveOver(inner, describedBy(inner, 30));
    EXPECT_FALSE(balloon->delayTimer().isActive());

    // The visible time ends: down, and no new wait until the pointer has left.
    balloon->popDown();
    EXPECT_FALSE(balloon->isVisible());
    moveOver(inner, describedBy(inner, 24));
    EXPECT_FALSE(anyTimerRunning(balloon));

    leave(inner);
    EXPECT_FALSE(anyTimerRunning(balloon));
    moveOver(inner, describedBy(inner, 24));
    // After the leave, a move starts the wait again.
    EXPECT_TRUE(balloon->delayTimer().isActive());
    balloon->showNow();
    leave(inner);
    // A leave while up takes it down and stops both timers.
    EXPECT_FALSE(balloon->isVisible());
    EXPECT_FALSE(anyTimerRunning(balloon));
}

TEST_F(Balloons, AHiddenPanelOrAPressTakesTheBalloonDown)
{
    gblEnableBalloonTooltips = QStringLiteral("1");
    planetPrefs& window = opened();
    window.picButtonMouseUpEvent(*window.tabFor(QStringLiteral("general")));
    moveOver(window.findChild<QFrame*>("fraGeneralInner"));
    HelpBalloon* balloon = tooltipHwnd;
    balloon->showNow();
    // A left press on the frame at (2, 2) takes the shown balloon down.
    QMouseEvent press(
        QEvent::MouseButtonPress, QPointF(2, 2),
        QPointF(window.findChild<QFrame*>("fraGeneralInner")->mapToGlobal(QPoint(2, 2))),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.findChild<QFrame*>("fraGeneralInner"), &press);
    EXPECT_FALSE(balloon->isVisible());

    // A leave and a new move are needed before the balloon can come up again.
    leave(window.findChild<QFrame*>("fraGeneralInner"));
    moveOver(window.findChild<QFrame*>("fraGeneralInner"));
    balloon->showNow();
    ASSERT_TRUE(balloon->isVisible());
    // Showing another tab hides the frame, and the balloon goes down with its timers stopped.
    window.picButtonMouseUpEvent(*window.tabFor(QStringLiteral("config")));
    EXPECT_FALSE(balloon->isVisible());
    EXPECT_FALSE(anyTimerRunning(balloon));
    // A control that is not on the screen shows no balloon when its wait ends.
    balloon->showNow();
    EXPECT_FALSE(balloon->isVisible());
}

TEST_F(Balloons, AMoveOverTheResizeBoxGoesNoFurtherThanTheBox)
{
    gblEnableBalloonTooltips = QStringLiteral("1");
    planetPrefs& window = opened();
    window.picButtonMouseUpEvent(*window.tabFor(QStringLiteral("about")));
    // The cover is hidden first, so its staying hidden shows the move reached no further than the
    // box.
    window.aboutPanel.fraScrollbarCover->hide();
    moveOver(window.chkEnableResizing);
    EXPECT_NE(balloonOver(window.chkEnableResizing), nullptr);
    // The window's own move handler would bring the scroll-bar cover back.
    EXPECT_FALSE(window.aboutPanel.fraScrollbarCover->isVisibleTo(&window));
}

TEST_F(Balloons, ClosingTheWindowRemovesTheBalloonAndTheNextOpeningBuildsAFreshOne)
{
    gblEnableBalloonTooltips = QStringLiteral("1");
    moveOver(opened().findChild<QGroupBox*>("fraConfig"));
    ASSERT_NE(tooltipHwnd, nullptr);
    // Cancel closes the window; after settle neither tooltipHwnd nor any balloon window is left.
    prefs().btnCancel->click();
    settle();
    EXPECT_EQ(tooltipHwnd, nullptr);
    EXPECT_EQ(balloonWindows(), 0);

    // A reopened window gets a balloon for its own fraConfig.
    moveOver(opened().findChild<QGroupBox*>("fraConfig"));
    EXPECT_NE(balloonOver(prefs().findChild<QGroupBox*>("fraConfig")), nullptr);
}

TEST_F(Balloons, TheBalloonIsDrawnInTheTooltipColoursWithItsCornersClear)
{
    gblEnableBalloonTooltips = QStringLiteral("1");
    planetPrefs& window = opened();
    window.picButtonMouseUpEvent(*window.tabFor(QStringLiteral("about")));
    moveOver(window.chkEnableResizing);
    HelpBalloon* balloon = tooltipHwnd;
    ASSERT_NE(balloon, nullptr);
    balloon->showNow();
    ASSERT_TRUE(balloon->isVisible());
    // Taken from the balloon alone, so a corner's alpha can be read.
    const QImage picture = balloon->grab().toImage();
    const BalloonPlacement& placed = balloon->placement();
    // The corner away from the stem lies outside the rounded body.
    const QPoint corner(placed.stemTipX > picture.width() / 2 ? 0 : picture.width() - 1,
                        placed.stemBelow ? 0 : picture.height() - 1);
    EXPECT_EQ(qAlpha(picture.pixel(corner)), 0);
    const QColor base = QToolTip::palette().color(QPalette::ToolTipBase);
    // 4 px in from the right edge at mid height lies inside the body, in the tooltip base colour.
    const QPoint inside(picture.width() - 4, picture.height() / 2);
    EXPECT_EQ(picture.pixelColor(inside).rgb(), base.rgb());
    // Four lines of text under the title line.
    EXPECT_EQ(balloon->look().text.count(QStringLiteral("\r\n")), 3);
}

// The lower end of a label, in its frame.
QPoint overLabelBottom(planetPrefs& window, const char* name)
{
    // The label's geometry is in its parent's coordinates: 8 px in from its left and 2 px above
    // its bottom edge.
    const QRect label = window.findChild<QLabel*>(QString::fromLatin1(name))->geometry();
    return {label.left() + 8, label.bottom() - 2};
}

// What a person sees: the window with the balloon over it, on one picture of both.
QImage windowWithBalloon(QWidget& window, HelpBalloon& balloon)
{
    // Both rectangles are in screen coordinates. For a window at (100, 100) sized 400 by 300 and a
    // balloon at (350, 380) sized 200 by 100, the union runs from (100, 100) to (549, 479): the
    // window is drawn at (0, 0) and the balloon at (250, 280).
    const QRect windowArea(window.mapToGlobal(QPoint()), window.size());
    const QRect both = windowArea.united(balloon.geometry());
    QImage shot(both.size(), QImage::Format_ARGB32_Premultiplied);
    // Dark grey shows wherever neither the window nor the balloon reaches.
    shot.fill(Qt::darkGray);
    QPainter painter(&shot);
    painter.drawImage(windowArea.topLeft() - both.topLeft(), window.grab().toImage());
    // Drawn after the window, so the balloon lies on top as on the screen.
    painter.drawImage(balloon.pos() - both.topLeft(), balloon.grab().toImage());
    painter.end();
    return shot;
}

TEST_F(Balloons, SnapshotsOfBalloonsOverThePositionPanelAndOverTheSoundsNoteAboveTheButtons)
{
    gblEnableBalloonTooltips = QStringLiteral("1");
    planetPrefs& window = opened();
    window.picButtonMouseUpEvent(*window.tabFor(QStringLiteral("position")));
    // The Position panel's balloon, once up, is saved twice: over the window and alone.
    moveOver(window.findChild<QGroupBox*>("fraPosition"));
    HelpBalloon* balloon = tooltipHwnd;
    ASSERT_NE(balloon, nullptr);
    balloon->showNow();
    ASSERT_TRUE(balloon->isVisible());
    saveSnapshot(windowWithBalloon(window, *balloon), QStringLiteral("prefs-help-balloon.png"));
    saveSnapshot(balloon->grab().toImage(), QStringLiteral("help-balloon.png"));

    // The Sounds panel is short: hanging below its note, the balloon would cover the buttons.
    window.picButtonMouseUpEvent(*window.tabFor(QStringLiteral("sounds")));
    QWidget* inner = window.findChild<QFrame*>("fraSoundsInner");
    moveOver(inner, overLabelBottom(window, "lblSoundsTab(4)"));
    balloon = tooltipHwnd;
    ASSERT_NE(balloon, nullptr);
    balloon->showNow();
    ASSERT_TRUE(balloon->isVisible());
    saveSnapshot(windowWithBalloon(window, *balloon),
                 QStringLiteral("prefs-help-balloon-above-buttons.png"));
}

// What a person may meet: a balloon and a tooltip, one after the other, never one over the other.
enum class Shown { Neither, Balloon, Tooltip };

// tab is shown first; balloons is the balloon switch while the tooltip switch stays on; steps act
// on the window; shown is what must be up at the end.
struct Situation {
    const char* name;
    const char* tab;
    const char* balloons; // the balloon switch
    std::function<void(planetPrefs&)> steps;
    Shown shown;
    const char* tipOf = nullptr; // the control whose tooltip shows
};

class OneHelp : public Balloons, public ::testing::WithParamInterface<Situation> {};

TEST_P(OneHelp, ABalloonAndATooltipNeverShowTogether)
{
    const Situation& c = GetParam();
    gblEnableTooltips = QStringLiteral("1");
    gblEnableBalloonTooltips = QString::fromLatin1(c.balloons);
    planetPrefs& window = opened();
    window.picButtonMouseUpEvent(*window.tabFor(QString::fromLatin1(c.tab)));
    c.steps(window);

    // Never both at once, whatever the case.
    EXPECT_FALSE(balloonUp() && QToolTip::isVisible());
    // A balloon that is up counts first, then a visible tooltip.
    const Shown shown = balloonUp()             ? Shown::Balloon
                        : QToolTip::isVisible() ? Shown::Tooltip
                                                : Shown::Neither;
    EXPECT_EQ(shown, c.shown);
    if (c.tipOf) {
        // The tooltip on the screen is that control's own text.
        EXPECT_EQ(QToolTip::text(), control<QWidget>(c.tipOf)->toolTip());
    }
}

// The panel's balloon is up over a caption of the Configuration panel.
void configBalloonUp(planetPrefs& window)
{
    // Its ASSERTs end only this helper, not the case that calls it.
    Balloons::moveOver(window.findChild<QFrame*>("fraConfigInner"));
    ASSERT_NE(tooltipHwnd, nullptr);
    tooltipHwnd->showNow();
    ASSERT_TRUE(tooltipHwnd->isVisible());
}

QPoint overLabel(planetPrefs& window, const char* name)
{
    // The label's centre, in its parent's coordinates.
    return window.findChild<QLabel*>(QString::fromLatin1(name))->geometry().center();
}

INSTANTIATE_TEST_SUITE_P(
    Balloons, OneHelp,
    ::testing::Values(
        Situation{"onto a check box with a tooltip while the panel balloon is up", "config", "1",
                  [](planetPrefs& window) {
                      // With the panel's balloon up, the move and the request go to a check box
                      // with its own tooltip, and the tooltip wins.
                      configBalloonUp(window);
                      QCheckBox* box = window.configPanel.chkShowTaskbar;
                      Balloons::moveOver(box, box->rect().center());
                      Balloons::requestTooltip(box, box->rect().center());
                  },
                  Shown::Tooltip, "chkShowTaskbar"},
        Situation{"onto a label with a tooltip while the panel balloon is up", "position", "1",
                  [](planetPrefs& window) {
                      QWidget* inner = window.findChild<QFrame*>("fraPositionInner");
                      Balloons::moveOver(inner);
                      ASSERT_NE(tooltipHwnd, nullptr);
                      tooltipHwnd->showNow();
                      const QPoint over = overLabel(window, "lblPosition(6)");
                      Balloons::moveOver(inner, over);
                      // The request goes to the inner frame at the label's centre, and the label's
                      // tooltip is what shows.
                      Balloons::requestTooltip(inner, over);
                  },
                  Shown::Tooltip, "lblPosition(6)"},
        Situation{"a tooltip asked for over the resize box while its balloon is up", "about", "1",
                  [](planetPrefs& window) {
                      QCheckBox* box = window.chkEnableResizing;
                      Balloons::moveOver(box);
                      tooltipHwnd->showNow();
                      // While the resize box's balloon is up, a request for its tooltip brings no
                      // tooltip.
                      Balloons::requestTooltip(box, box->rect().center());
                  },
                  Shown::Balloon},
        Situation{"a tooltip asked for over the resize box while its balloon is on its way",
                  "about", "1",
                  [](planetPrefs& window) {
                      QCheckBox* box = window.chkEnableResizing;
                      Balloons::moveOver(box);
                      Balloons::requestTooltip(box, box->rect().center());
                      // While the balloon waits, the tooltip is refused too.
                      EXPECT_FALSE(QToolTip::isVisible());
                      tooltipHwnd->showNow();
                  },
                  Shown::Balloon},
        Situation{"a label's tooltip still up when the balloon's wait ends", "position", "1",
                  [](planetPrefs& window) {
                      QWidget* inner = window.findChild<QFrame*>("fraPositionInner");
                      const QPoint over = overLabel(window, "lblPosition(6)");
                      Balloons::moveOver(inner, over);
                      Balloons::requestTooltip(inner, over);
                      // The label's tooltip is up first, before the move that starts the balloon's
                      // wait.
                      ASSERT_TRUE(QToolTip::isVisible());
                      Balloons::moveOver(inner);
                      tooltipHwnd->showNow();
                      // The balloon waits for the tooltip to go, and then comes up.
                      EXPECT_FALSE(tooltipHwnd->isVisible());
                      EXPECT_TRUE(tooltipHwnd->delayTimer().isActive());
                      // Waits for the tooltip to go by itself, within QTest's default time.
                      ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
                      tooltipHwnd->showNow();
                  },
                  Shown::Balloon},
        Situation{"a control's tooltip from outside the panel while the balloon is up", "config",
                  "1",
                  [](planetPrefs& window) {
                      configBalloonUp(window);
                      // After leaving the inner frame and then the panel, the pointer is outside
                      // both when Save is asked for its tooltip.
                      Balloons::leave(window.findChild<QFrame*>("fraConfigInner"));
                      Balloons::leave(window.findChild<QGroupBox*>("fraConfig"));
                      Balloons::requestTooltip(window.btnSave, window.btnSave->rect().center());
                  },
                  Shown::Tooltip, "btnSave"},
        Situation{"balloons off, the resize box shows its tooltip", "about", "0",
                  [](planetPrefs& window) {
                      QCheckBox* box = window.chkEnableResizing;
                      Balloons::moveOver(box);
                      // With balloons off, the resize box shows its ordinary tooltip.
                      Balloons::requestTooltip(box, box->rect().center());
                  },
                  Shown::Tooltip, "chkEnableResizing"}),
    caseName<Situation>);

// Where the pointer rests inside a panel, and whether the panel's balloon starts its wait there.
struct Spot {
    // where gives the widget the move is sent to and the point in its coordinates; waits is
    // whether the balloon's delay runs afterwards.
    const char* name;
    const char* tab;
    const char* tooltips; // the tooltip switch: controls without tooltips count as described
    std::function<std::pair<QWidget*, QPoint>(planetPrefs&)> where; // the widget the move goes to
    bool waits;
};

class OverWhatItDescribes : public Balloons, public ::testing::WithParamInterface<Spot> {};

TEST_P(OverWhatItDescribes, TheBalloonComesUpOverCaptionsAndControlsNotOverEmptySpace)
{
    const Spot& c = GetParam();
    gblEnableTooltips = QString::fromLatin1(c.tooltips);
    gblEnableBalloonTooltips = QStringLiteral("1");
    planetPrefs& window = opened();
    window.picButtonMouseUpEvent(*window.tabFor(QString::fromLatin1(c.tab)));
    const auto [widget, at] = c.where(window);
    moveOver(widget, at);
    // A case that builds no balloon counts as not waiting.
    EXPECT_EQ(tooltipHwnd && tooltipHwnd->delayTimer().isActive(), c.waits);
}

std::pair<QWidget*, QPoint> on(QWidget* widget, QPoint at)
{
    return {widget, at};
}

INSTANTIATE_TEST_SUITE_P(
    Balloons, OverWhatItDescribes,
    ::testing::Values(
        Spot{"a caption", "general", "1",
             [](planetPrefs& w) {
                 return on(w.findChild<QFrame*>("fraGeneralInner"), overLabel(w, "lblGeneral(11)"));
             },
             true},
        Spot{"a note", "sounds", "1",
             [](planetPrefs& w) {
                 return on(w.findChild<QFrame*>("fraSoundsInner"), overLabel(w, "lblSoundsTab(4)"));
             },
             true},
        Spot{"the panel's title", "window", "1",
             [](planetPrefs& w) {
                 return on(w.findChild<QGroupBox*>("fraWindow"),
                           Balloons::describedBy(w.findChild<QGroupBox*>("fraWindow")));
             },
             true},
        Spot{"empty space below the last line", "sounds", "1",
             [](planetPrefs& w) {
                 QWidget* inner = w.findChild<QFrame*>("fraSoundsInner");
                 // 3 px above the inner frame's bottom, below the panel's last line.
                 return on(inner, {inner->width() / 2, inner->height() - 3});
             },
             false},
        Spot{"the panel's border below its inner frame", "general", "1",
             [](planetPrefs& w) {
                 // 2 px above the panel's bottom edge, which the inner frame does not cover.
                 return on(w.findChild<QGroupBox*>("fraGeneral"),
                           {w.findChild<QGroupBox*>("fraGeneral")->width() / 2,
                            w.findChild<QGroupBox*>("fraGeneral")->height() - 2});
             },
             false},
        Spot{"the gap between two marks of the size scale", "config", "1",
             [](planetPrefs& w) {
                 const QRect first =
                     w.findChild<QLabel*>(QStringLiteral("lblGaugeSize(0)"))->geometry();
                 const QRect second =
                     w.findChild<QLabel*>(QStringLiteral("lblGaugeSize(1)"))->geometry();
                 // Midway between the right edge of the first scale mark and the left edge of the
                 // second, at the first mark's height.
                 return on(w.configPanel.sliGaugeSize->parentWidget(),
                           {(first.right() + second.left()) / 2, first.center().y()});
             },
             false},
        Spot{"a control with a tooltip of its own", "config", "1",
             [](planetPrefs& w) {
                 return on(w.configPanel.chkShowTaskbar,
                           w.configPanel.chkShowTaskbar->rect().center());
             },
             false},
        Spot{"a control without a tooltip", "config", "0",
             [](planetPrefs& w) {
                 // With tooltips off the same check box counts as described, so the panel's wait
                 // starts over it.
                 return on(w.configPanel.chkShowTaskbar,
                           w.configPanel.chkShowTaskbar->rect().center());
             },
             true}),
    caseName<Spot>);

// The lowest point over something the control's balloon describes, where a balloon hanging below
// the pointer would reach furthest down.
QPoint lowestDescribed(QWidget* control)
{
    // A single control's lowest point is 3 px above its bottom, halfway across.
    if (!qobject_cast<QFrame*>(control) && !qobject_cast<QGroupBox*>(control))
        return {control->width() / 2, control->height() - 3};
    QPoint lowest = Balloons::describedBy(control);
    // Among the labels describedBy accepts, the one whose lower end lies furthest down wins, taken
    // 4 px in and 3 px above its bottom.
    for (QLabel* label : control->findChildren<QLabel*>()) {
        if (!label->isVisible() || !label->toolTip().isEmpty() || label->text().isEmpty() ||
            !Balloons::directlyOn(label, control))
            continue;
        const QPoint bottom = label->mapTo(control, QPoint(4, label->height() - 3));
        if (bottom.y() > lowest.y()) lowest = bottom;
    }
    return lowest;
}

TEST_F(Balloons, NoBalloonCoversSaveCloseOrHelpAndEachPointsAtWhatItDescribes)
{
    gblEnableBalloonTooltips = QStringLiteral("1");
    planetPrefs& window = opened();
    // Where the test platform's screen, on which the balloons are placed, shows the window.
    window.move(0, 0);
    settle();
    for (const Host& host : kHosts) {
        SCOPED_TRACE(host.control);
        // Each host starts without a balloon.
        window.DestroyToolTip();
        window.picButtonMouseUpEvent(*window.tabFor(QString::fromLatin1(host.tab)));
        QWidget* widget = control<QWidget>(host.control);
        // The current-size box shows only while the window is resized by its corner.
        if (!widget->isVisible()) continue;
        const QPoint at = lowestDescribed(widget);
        moveOver(widget, at);
        HelpBalloon* balloon = balloonOver(widget);
        ASSERT_NE(balloon, nullptr);
        balloon->showNow();
        ASSERT_TRUE(balloon->isVisible());

        // The mask, moved to the balloon's screen position, is the area the balloon leaves shown.
        const QRegion drawn = balloon->mask().translated(balloon->pos());
        for (const QWidget* button :
             {static_cast<QWidget*>(window.btnSave), static_cast<QWidget*>(window.btnCancel),
              static_cast<QWidget*>(window.btnHelp)}) {
            // The shown shape must not touch the Save, Cancel or Help button.
            EXPECT_FALSE(drawn.intersects(onScreen(button))) << button->objectName().toStdString();
        }
        const QPoint pointer = widget->mapToGlobal(at);
        const BalloonPlacement& placed = balloon->placement();
        // The stem still ends on the pointer.
        EXPECT_EQ(placed.window.left() + placed.stemTipX, pointer.x());
        EXPECT_EQ(placed.stemBelow ? placed.window.bottom() : placed.window.top(), pointer.y());
    }
}

} // namespace
