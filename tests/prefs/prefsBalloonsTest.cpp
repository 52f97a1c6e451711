#include "prefsFixture.h"

#include "prefs/helpBalloon.h"
#include "prefs/modTooltips.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

class Balloons : public Prefs {
protected:
    void TearDown() override
    {
        unloadPreferences();
        Prefs::TearDown();
    }

    // The pointer moves over the control's own area, clear of the controls inside it.
    static void moveOver(QWidget* control, QPoint at = {2, 2})
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(control->mapToGlobal(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(control, &move);
    }

    static void leave(QWidget* control)
    {
        QEvent left(QEvent::Leave);
        QApplication::sendEvent(control, &left);
    }

    static HelpBalloon* balloonOver(const QWidget* control)
    {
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
        return balloon->delayTimer().isActive() || balloon->visibleTimer().isActive();
    }
};

struct Host {
    const char* control;
    bool followsBalloonSetting; // else the tooltip setting
    const char* title;
    const char* tab;
};

const Host kHosts[] = {
    {"fraGeneral", true, "Help on Essential Configuration", "general"},
    {"fraGeneralInner", true, "Help on Essential Configuration", "general"},
    {"fraConfig", false, "Help on Configuration", "config"},
    {"fraConfigInner", false, "Help on Configuration", "config"},
    {"fraFonts", true, "Help on Setting the Fonts", "fonts"},
    {"fraFontsInner", true, "Help on Setting the Fonts", "fonts"},
    {"fraSounds", false, "Help on Configuring Sounds", "sounds"},
    {"fraSoundsInner", false, "Help on Configuring Sounds", "sounds"},
    {"fraPosition", false, "Help on Tablet Positioning", "position"},
    {"fraPositionInner", true, "Help on Tablet Positioning", "position"},
    {"fraDevelopment", true, "Help on the Development Tab", "development"},
    {"fraDevelopmentInner", true, "Help on the Development Tab", "development"},
    {"fraWindow", false, nullptr, "window"},
    {"fraWindowInner", false, nullptr, "window"},
    {"fraAbout", false, "Help on the About Tab", "about"},
    {"chkEnableResizing", false, "Help on Resizing", "about"},
    {"txtPrefsFontCurrentSize", true, "Help on Setting the Font size Dynamically", "fonts"},
};

TEST_F(Balloons, EachControlShowsItsBalloonOnlyUnderTheSettingItFollows)
{
    planetPrefs& window = opened();
    for (const bool balloonsOn : {true, false}) {
        gblEnableTooltips = balloonsOn ? QStringLiteral("0") : QStringLiteral("1");
        gblEnableBalloonTooltips = balloonsOn ? QStringLiteral("1") : QStringLiteral("0");
        for (const Host& host : kHosts) {
            SCOPED_TRACE(std::string(host.control) +
                         (balloonsOn ? " balloons on" : " tooltips on"));
            window.DestroyToolTip();
            // Laid out as on the screen, so the point moved over is the frame's own.
            window.picButtonMouseUpEvent(*window.tabFor(QString::fromLatin1(host.tab)));
            QWidget* widget = control<QWidget>(host.control);
            ASSERT_NE(widget, nullptr);
            moveOver(widget);
            HelpBalloon* balloon = balloonOver(widget);
            EXPECT_EQ(balloon != nullptr, host.followsBalloonSetting == balloonsOn);
            if (!balloon) continue;
            if (host.title) {
                EXPECT_EQ(balloon->look().title, QString::fromUtf8(host.title));
            }
            EXPECT_EQ(balloon->look().icon, 1);
            EXPECT_TRUE(balloon->look().balloon);
            for (const QString& line : balloon->look().text.split(QStringLiteral("\r\n")))
                EXPECT_LE(line.size(), 50) << line.toStdString();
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
    window.chkEnableBalloonTooltips->setCheckState(Qt::Unchecked);
    moveOver(window.fraGeneralInner);
    EXPECT_EQ(balloonOver(window.fraGeneralInner), nullptr);
    window.chkEnableBalloonTooltips->setCheckState(Qt::Checked);
    moveOver(window.fraGeneralInner);
    EXPECT_NE(balloonOver(window.fraGeneralInner), nullptr);
}

TEST_F(Balloons, RepeatedMovesOverOneFrameKeepOneBalloonWindowAndAnotherFrameReplacesIt)
{
    gblEnableBalloonTooltips = QStringLiteral("1");
    planetPrefs& window = opened();
    moveOver(window.fraGeneralInner);
    HelpBalloon* first = tooltipHwnd;
    ASSERT_NE(first, nullptr);
    for (int x = 3; x < 8; ++x) moveOver(window.fraGeneralInner, {x, 2});
    EXPECT_EQ(tooltipHwnd, first);
    EXPECT_EQ(balloonWindows(), 1);

    // Over the panel's own edge the panel's balloon takes over; over the inner frame, which
    // passes its moves on to the panel, the inner frame keeps its own.
    moveOver(window.fraGeneral);
    EXPECT_NE(balloonOver(window.fraGeneral), nullptr);
    EXPECT_EQ(balloonWindows(), 1);
    moveOver(window.fraGeneralInner);
    EXPECT_NE(balloonOver(window.fraGeneralInner), nullptr);
    EXPECT_EQ(balloonWindows(), 1);
}

TEST_F(Balloons, OverAControlOfThePanelThePanelsBalloonGivesWayToTheControlsTooltip)
{
    gblEnableTooltips = QStringLiteral("1");
    planetPrefs& window = opened();
    window.picButtonMouseUpEvent(*window.tabFor(QStringLiteral("config")));
    QWidget* inner = window.fraConfigInner;
    const QPoint overCheckBox =
        window.chkEnableTooltips->mapTo(inner, window.chkEnableTooltips->rect().center());
    ASSERT_EQ(inner->childAt(overCheckBox), window.chkEnableTooltips);
    // The check box does not follow the pointer, so its moves reach the frame.
    moveOver(inner, overCheckBox);
    EXPECT_EQ(balloonOver(inner), nullptr);

    moveOver(inner);
    HelpBalloon* balloon = balloonOver(inner);
    ASSERT_NE(balloon, nullptr);
    balloon->showNow();
    moveOver(inner, overCheckBox);
    EXPECT_FALSE(balloon->isVisible());
    EXPECT_FALSE(anyTimerRunning(balloon));
    // Over a label the pointer is still over the panel.
    const QLabel* label = control<QLabel>("lblConfiguration(2)");
    ASSERT_EQ(label->parentWidget(), inner);
    moveOver(inner, label->geometry().center());
    EXPECT_EQ(balloonOver(inner), balloon);
}

TEST_F(Balloons, TheBalloonWaitsItsDelayStaysItsTimeAndLeavesNoTimerRunning)
{
    gblEnableBalloonTooltips = QStringLiteral("1");
    planetPrefs& window = opened();
    window.picButtonMouseUpEvent(*window.tabFor(QStringLiteral("general")));
    moveOver(window.fraGeneralInner, {20, 2});
    HelpBalloon* balloon = tooltipHwnd;
    ASSERT_NE(balloon, nullptr);
    EXPECT_FALSE(balloon->isVisible());
    EXPECT_TRUE(balloon->delayTimer().isSingleShot());

    balloon->showNow();
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_FALSE(balloon->delayTimer().isActive());
    EXPECT_TRUE(balloon->visibleTimer().isActive());
    // It points at the pointer.
    const QPoint pointer = window.fraGeneralInner->mapToGlobal(QPoint(20, 2));
    const BalloonPlacement& placed = balloon->placement();
    EXPECT_EQ(placed.window.left() + placed.stemTipX, pointer.x());
    EXPECT_EQ(placed.stemBelow ? placed.window.bottom() : placed.window.top(), pointer.y());

    // Moves while it is up neither move it nor start the wait again.
    moveOver(window.fraGeneralInner, {40, 2});
    EXPECT_FALSE(balloon->delayTimer().isActive());

    // The visible time ends: down, and no new wait until the pointer has left.
    balloon->popDown();
    EXPECT_FALSE(balloon->isVisible());
    moveOver(window.fraGeneralInner, {30, 2});
    EXPECT_FALSE(anyTimerRunning(balloon));

    leave(window.fraGeneralInner);
    EXPECT_FALSE(anyTimerRunning(balloon));
    moveOver(window.fraGeneralInner, {30, 2});
    EXPECT_TRUE(balloon->delayTimer().isActive());
    balloon->showNow();
    leave(window.fraGeneralInner);
    EXPECT_FALSE(balloon->isVisible());
    EXPECT_FALSE(anyTimerRunning(balloon));
}

TEST_F(Balloons, AHiddenPanelOrAPressTakesTheBalloonDown)
{
    gblEnableBalloonTooltips = QStringLiteral("1");
    planetPrefs& window = opened();
    window.picButtonMouseUpEvent(*window.tabFor(QStringLiteral("general")));
    moveOver(window.fraGeneralInner);
    HelpBalloon* balloon = tooltipHwnd;
    balloon->showNow();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2),
                      QPointF(window.fraGeneralInner->mapToGlobal(QPoint(2, 2))), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.fraGeneralInner, &press);
    EXPECT_FALSE(balloon->isVisible());

    leave(window.fraGeneralInner);
    moveOver(window.fraGeneralInner);
    balloon->showNow();
    ASSERT_TRUE(balloon->isVisible());
    window.picButtonMouseUpEvent(*window.tabFor(QStringLiteral("config")));
    EXPECT_FALSE(balloon->isVisible());
    EXPECT_FALSE(anyTimerRunning(balloon));
    // A control that is not on the screen shows no balloon when its wait ends.
    balloon->showNow();
    EXPECT_FALSE(balloon->isVisible());
}

TEST_F(Balloons, AMoveOverTheResizeBoxGoesNoFurtherThanTheBox)
{
    gblEnableTooltips = QStringLiteral("1");
    planetPrefs& window = opened();
    window.picButtonMouseUpEvent(*window.tabFor(QStringLiteral("about")));
    window.fraScrollbarCover->hide();
    moveOver(window.chkEnableResizing);
    EXPECT_NE(balloonOver(window.chkEnableResizing), nullptr);
    // The window's own move handler would bring the scroll-bar cover back.
    EXPECT_FALSE(window.fraScrollbarCover->isVisibleTo(&window));
}

TEST_F(Balloons, ClosingTheWindowRemovesTheBalloonAndTheNextOpeningBuildsAFreshOne)
{
    gblEnableTooltips = QStringLiteral("1");
    moveOver(opened().fraConfig);
    ASSERT_NE(tooltipHwnd, nullptr);
    prefs().btnCancel->click();
    settle();
    EXPECT_EQ(tooltipHwnd, nullptr);
    EXPECT_EQ(balloonWindows(), 0);

    moveOver(opened().fraConfig);
    EXPECT_NE(balloonOver(prefs().fraConfig), nullptr);
}

TEST_F(Balloons, TheBalloonIsDrawnInTheTooltipColoursWithItsCornersClear)
{
    gblEnableTooltips = QStringLiteral("1");
    planetPrefs& window = opened();
    window.picButtonMouseUpEvent(*window.tabFor(QStringLiteral("about")));
    moveOver(window.chkEnableResizing);
    HelpBalloon* balloon = tooltipHwnd;
    ASSERT_NE(balloon, nullptr);
    balloon->showNow();
    ASSERT_TRUE(balloon->isVisible());
    const QImage picture = balloon->grab().toImage();
    const BalloonPlacement& placed = balloon->placement();
    // The corner away from the stem lies outside the rounded body.
    const QPoint corner(placed.stemTipX > picture.width() / 2 ? 0 : picture.width() - 1,
                        placed.stemBelow ? 0 : picture.height() - 1);
    EXPECT_EQ(qAlpha(picture.pixel(corner)), 0);
    const QColor base = QToolTip::palette().color(QPalette::ToolTipBase);
    const QPoint inside(picture.width() - 4, picture.height() / 2);
    EXPECT_EQ(picture.pixelColor(inside).rgb(), base.rgb());
    // Four lines of text under the title line.
    EXPECT_EQ(balloon->look().text.count(QStringLiteral("\r\n")), 3);
}

TEST_F(Balloons, SnapshotOfABalloonOverThePositionPanel)
{
    gblEnableTooltips = QStringLiteral("1");
    planetPrefs& window = opened();
    window.picButtonMouseUpEvent(*window.tabFor(QStringLiteral("position")));
    moveOver(window.fraPosition, {window.fraPosition->width() / 2, 6});
    HelpBalloon* balloon = tooltipHwnd;
    ASSERT_NE(balloon, nullptr);
    balloon->showNow();
    ASSERT_TRUE(balloon->isVisible());

    // What a person sees: the window with the balloon over it, on one picture of both.
    const QRect windowArea(window.mapToGlobal(QPoint()), window.size());
    const QRect both = windowArea.united(balloon->geometry());
    QImage shot(both.size(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::darkGray);
    QPainter painter(&shot);
    painter.drawImage(windowArea.topLeft() - both.topLeft(), window.grab().toImage());
    painter.drawImage(balloon->pos() - both.topLeft(), balloon->grab().toImage());
    painter.end();
    saveSnapshot(shot, QStringLiteral("prefs-help-balloon.png"));
    saveSnapshot(balloon->grab().toImage(), QStringLiteral("help-balloon.png"));
}

} // namespace
