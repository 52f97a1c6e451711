/*
 * Tests the preference controls that act on the widget as soon as they change, before any Save.
 * Each test seeds settings, opens the window, moves a slider, combo or check box, and then checks
 * the widget through gblImageWidget, the in-memory globals and, where it matters, what is stored.
 * Some changes reach only the widget, some also update the global, and hiding is also written to
 * the stored settings at once. PaintCounter is a local event filter that shows that an opacity
 * change makes the widget window repaint.
 */
#include "prefsFixture.h"

#include "app/frmTimer.h"
#include "display/cwPlanet.h"
#include "graphics/shapedForm.h"

#include <QEvent>

TEST_F(Prefs, TheSizeSliderZoomsTheWidgetAtOnceButLeavesTheSetting)
{
    startWith("gaugeSize=40\r\n");
    planetPrefs& window = opened();
    const struct {
        int slider;
        double zoom;
    } cases[] = {{100, 1.0}, {5, 0.05}, {120, 1.2}, {180, 1.2}, {220, 1.2}};
    for (const auto& c : cases) {
        window.configPanel.sliGaugeSize->setValue(c.slider);
        EXPECT_DOUBLE_EQ(gblImageWidget->Zoom(), c.zoom) << c.slider;
    }
    EXPECT_EQ(gblGaugeSize, QStringLiteral("40"));
    // Cancel does not undo the zoom: the last value, 1.2, stays, while gblGaugeSize and the stored
    // value remain 40.
    window.btnCancel->click();
    settle();
    EXPECT_DOUBLE_EQ(gblImageWidget->Zoom(), 1.2);
    EXPECT_EQ(stored("gaugeSize"), QStringLiteral("40"));
}

TEST_F(Prefs, TheOpacitySliderActsAndIsRememberedInMemory)
{
    startWith("opacity=100\r\n");
    // Opacity 45 sets the widget to 0.45 and gblOpacity to "45". Cancel leaves the stored 100, but
    // reopening reads 45 from memory.
    opened().windowPanel.sliOpacity->setValue(45);
    EXPECT_DOUBLE_EQ(gblImageWidget->opacity(), 0.45);
    EXPECT_EQ(gblOpacity, QStringLiteral("45"));
    prefs().btnCancel->click();
    settle();
    EXPECT_EQ(stored("opacity"), QStringLiteral("100"));
    EXPECT_EQ(opened().windowPanel.sliOpacity->value(), 45);
}

namespace {

// Counts the paints a window receives while the counter lives.
struct PaintCounter : QObject {
    // The filter stays on the watched widget until the destructor removes it, so the counter must
    // not outlive that widget.
    explicit PaintCounter(QWidget* watched) : mWatched(watched)
    {
        watched->installEventFilter(this);
    }
    ~PaintCounter() override { mWatched->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        // Returning false lets each paint event go through to the widget, so counting does not
        // stop it from being drawn.
        return false;
    }
    QWidget* mWatched;
    int paints = 0;
};

} // namespace

TEST_F(Prefs, TheWidgetRepaintsAsTheOpacitySliderMoves)
{
    startWith("opacity=100\r\n");
    planetPrefs& window = opened();
    settle();
    QWidget* widget = planetWindow().window();
    ASSERT_NE(widget, nullptr);
    PaintCounter counter(widget);
    window.windowPanel.sliOpacity->setValue(45);
    settle();
    EXPECT_GT(counter.paints, 0);
}

TEST_F(Prefs, TheScrollDirectionListSetsTheWidgetsDirection)
{
    startWith("scrollWheelDirection=0\r\n");
    // Index 1 sets the widget's zoom direction to "down" but does not change
    // gblScrollWheelDirection.
    opened().configPanel.cmbScrollWheelDirection->setCurrentIndex(1);
    EXPECT_EQ(gblImageWidget->ZoomDirection(), QStringLiteral("down"));
    EXPECT_EQ(gblScrollWheelDirection, QStringLiteral("0"));
}

TEST_F(Prefs, LockingSamplesThePlaceAndUnlockingEmptiesTheBoxes)
{
    startWith("maximiseFormX=300\r\nmaximiseFormY=200\r\nportraitHoffset=7\r\n");
    planetPrefs& window = opened();
    // Locking copies maximiseFormX and Y into the landscape boxes, and the expected text has a
    // leading space. Unlocking empties only those two boxes; the portrait offset keeps "7".
    window.positionPanel.chkPreventDragging->setCheckState(Qt::Checked);
    EXPECT_TRUE(gblImageWidget->Locked());
    EXPECT_EQ(gblPreventDragging, QStringLiteral("1"));
    EXPECT_EQ(window.positionPanel.txtLandscapeHoffset->text(), QStringLiteral(" 300"));
    EXPECT_EQ(window.positionPanel.txtLandscapeVoffset->text(), QStringLiteral(" 200"));
    EXPECT_EQ(window.positionPanel.txtPortraitHoffset->text(), QStringLiteral("7"));

    window.positionPanel.chkPreventDragging->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(gblImageWidget->Locked());
    EXPECT_EQ(gblPreventDragging, QStringLiteral("0"));
    EXPECT_EQ(window.positionPanel.txtLandscapeHoffset->text(), QString());
    EXPECT_EQ(window.positionPanel.txtLandscapeVoffset->text(), QString());
    EXPECT_EQ(window.positionPanel.txtPortraitHoffset->text(), QStringLiteral("7"));
}

TEST_F(Prefs, HidingHidesWritesAtOnceAndRunsTheRevealTimer)
{
    startWith("");
    planetPrefs& window = opened();
    // Hiding also starts the reveal timer and stores widgetHidden "1" at once; clearing the box
    // stops the timer and stores "0".
    window.windowPanel.chkWidgetHidden->setCheckState(Qt::Checked);
    EXPECT_TRUE(gblImageWidget->Hidden());
    EXPECT_TRUE(gblFrmTimer->revealWidgetTimer.isActive());
    EXPECT_EQ(stored("widgetHidden"), QStringLiteral("1"));

    window.windowPanel.chkWidgetHidden->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(gblImageWidget->Hidden());
    EXPECT_FALSE(gblFrmTimer->revealWidgetTimer.isActive());
    EXPECT_EQ(stored("widgetHidden"), QStringLiteral("0"));
}

TEST_F(Prefs, AspectHiddenHidesOnlyInTheChosenOrientation)
{
    const struct {
        const char* orientation;
        int index;
        bool hidden;
    } cases[] = {{"landscape", 2, true}, {"landscape", 1, false}, {"landscape", 0, false},
                 {"portrait", 1, true},  {"portrait", 2, false},  {"portrait", 0, false}};
    startWith("");
    planetPrefs& window = opened();
    for (const auto& c : cases) {
        gblOrientation = QString::fromLatin1(c.orientation);
        // The widget is first put in the opposite state, so the check can only pass if the combo
        // sets it.
        gblImageWidget->setHidden(!c.hidden);
        // Index -1 comes first so that setting c.index is always a change, even when the combo
        // already shows that index.
        window.positionPanel.cmbAspectHidden->setCurrentIndex(-1);
        window.positionPanel.cmbAspectHidden->setCurrentIndex(c.index);
        EXPECT_EQ(gblImageWidget->Hidden(), c.hidden) << c.orientation << ' ' << c.index;
    }
    // The combo acts on the widget only; gblAspectHidden stays "0" throughout.
    EXPECT_EQ(gblAspectHidden, QStringLiteral("0"));
}

TEST_F(Prefs, PositionByPercentResetsAndGreysTheLocks)
{
    startWith("widgetLandscape=1\r\nlandscapeHoffset=40\r\n");
    planetPrefs& window = opened();
    QWidget* dependents[] = {
        window.positionPanel.cmbWidgetLandscape,  window.positionPanel.cmbWidgetPortrait,
        window.positionPanel.txtLandscapeHoffset, window.positionPanel.txtLandscapeVoffset,
        window.positionPanel.txtPortraitHoffset,  window.positionPanel.txtPortraitYoffset};
    // Index 1 resets widgetLandscape to index 0 and disables all six dependents. Index 0 enables
    // them again, and the landscape offset box still shows 40.
    window.positionPanel.cmbWidgetPosition->setCurrentIndex(1);
    EXPECT_EQ(window.positionPanel.cmbWidgetLandscape->currentIndex(), 0);
    for (QWidget* dependent : dependents)
        EXPECT_FALSE(dependent->isEnabled()) << dependent->objectName().toStdString();
    window.positionPanel.cmbWidgetPosition->setCurrentIndex(0);
    for (QWidget* dependent : dependents)
        EXPECT_TRUE(dependent->isEnabled()) << dependent->objectName().toStdString();
    EXPECT_EQ(window.positionPanel.txtLandscapeHoffset->text(), QStringLiteral("40"));
}

TEST_F(Prefs, SettingCopiesOfTheCheckBoxes)
{
    startWith("enableBalloonTooltips=1\r\nshowTaskbar=0\r\nignoreMouse=0\r\n");
    planetPrefs& window = opened();
    window.configPanel.chkEnableBalloonTooltips->setCheckState(Qt::Unchecked);
    window.configPanel.chkShowTaskbar->setCheckState(Qt::Checked);
    // PartiallyChecked makes gblIgnoreMouse "1", because only Unchecked counts as clear.
    window.windowPanel.chkIgnoreMouse->setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(gblEnableBalloonTooltips, QStringLiteral("0"));
    EXPECT_EQ(gblShowTaskbar, QStringLiteral("1"));
    // Greyed counts as not clear.
    EXPECT_EQ(gblIgnoreMouse, QStringLiteral("1"));
}

TEST_F(Prefs, AUserClickOnlyTicksOrClearsACheckBox)
{
    // The check box starts in the partial state, as the stored 2 shows. Clicks then go only
    // between Checked and Unchecked, never back to partial.
    startWith("showTaskbar=2\r\n");
    planetPrefs& window = opened();
    window.configPanel.chkShowTaskbar->click();
    EXPECT_EQ(window.configPanel.chkShowTaskbar->checkState(), Qt::Checked);
    window.configPanel.chkShowTaskbar->click();
    EXPECT_EQ(window.configPanel.chkShowTaskbar->checkState(), Qt::Unchecked);
    window.configPanel.chkShowTaskbar->click();
    EXPECT_EQ(window.configPanel.chkShowTaskbar->checkState(), Qt::Checked);
}
