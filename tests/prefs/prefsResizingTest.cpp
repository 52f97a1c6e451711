/*
 * Checks the preferences window's corner-resizing mode. The Resizing fixture supplies two helpers:
 * cornerResizing opens the window on the About tab and switches the mode on, and drag imitates a
 * window-manager resize given in twips. The tests then compare several things after each drag:
 * frame size, icon set, control geometry and fonts, measured against the layout recorded when the
 * mode went on. The last test switches the mode off and checks that the window is destroyed and
 * rebuilt at its fixed size. Expected values are written in twips and turned into pixels with
 * twipsToPixelsX and twipsToPixelsY, so each check stays in the units the window stores.
 */
#include "prefsFixture.h"

#include "display/twips.h"

#include <QPixmap>

namespace {

class Resizing : public Prefs {
protected:
    // The window open on the About tab with corner resizing switched on.
    planetPrefs& cornerResizing()
    {
        // Starting on the About tab means the layout recorded when resizing is switched on is
        // taken from the About frame.
        startWith("lastSelectedTab=about\r\nformXPos=1500\r\nformYPos=900\r\n");
        planetPrefs& window = opened();
        // The click goes through the window's own toggle handler. settle then runs the events it
        // queued, so the recorded layout and the lifted size limits exist before the caller
        // measures anything.
        window.chkEnableResizing->click();
        settle();
        return window;
    }

    // The user's drag as the window manager reports it: the window, frame included, takes the
    // size, whatever limits the program had set.
    static void drag(planetPrefs& window, double widthTwips, double heightTwips)
    {
        // The frame thickness is the outer size minus the client size. Subtracting it makes the
        // whole frame, not the client area, come out at the requested twips.
        const QSize frame = window.frameGeometry().size() - window.size();
        // The limits are cleared first so resize cannot be clamped by them. Whatever size the
        // window ends at is then the program's own reaction to the drag.
        window.setMinimumSize(0, 0);
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window.resize(twipsToPixelsX(widthTwips) - frame.width(),
                      twipsToPixelsY(heightTwips) - frame.height());
        // The window's resize handling runs here, before the caller reads any geometry.
        settle();
    }

    // This is the control's rectangle in its parent's pixel coordinates.
    static QRect placeOf(const QWidget* control) { return control->geometry(); }
};

// With the mode off, every drag, whether narrower, equal or wider, must end with the frame back at
// 9090 twips wide and at prefsFormHeight. The ASSERT stops the test if that fitted height is zero,
// since the height check would then prove nothing.
TEST_F(Resizing, WithoutCornerResizingTheWindowKeepsItsWidthAndFittedHeight)
{
    startWith("lastSelectedTab=sounds\r\n");
    planetPrefs& window = opened();
    ASSERT_GT(window.prefsFormHeight, 0);
    for (double width : {9200.0, 8000.0, 12000.0}) {
        drag(window, width, 9000);
        EXPECT_EQ(window.frameGeometry().width(), twipsToPixelsX(9090)) << width;
        EXPECT_EQ(window.frameGeometry().height(), twipsToPixelsY(window.prefsFormHeight)) << width;
    }
}

TEST_F(Resizing, SwitchingOnRecordsTheAboutLayoutAndShowsTheCurrentFontBox)
{
    planetPrefs& window = cornerResizing();
    EXPECT_TRUE(window.prefsDynamicSizing);
    EXPECT_EQ(window.chkEnableResizing->text(), QStringLiteral("Disable Corner Resizing"));
    EXPECT_FALSE(window.fontsPanel.txtPrefsFontCurrentSize->isHidden());
    EXPECT_FALSE(window.fontsPanel.lblCurrentFontsTab->isHidden());
    for (const PrefsTab& tab : window.tabs) {
        // Every tab panel is given the same 8580-twip height and the About frame's width.
        EXPECT_DOUBLE_EQ(twipsOf(tab.panel, "twipsHeight"), 8580) << tab.key.toStdString();
        EXPECT_DOUBLE_EQ(twipsOf(tab.panel, "twipsWidth"),
                         twipsOf(window.findChild<QGroupBox*>("fraAbout"), "twipsWidth"));
    }
    // The recorded scale height is a float, so it is compared with the client height in twips
    // using float tolerance.
    EXPECT_FLOAT_EQ(window.prefsSavedScaleHeight, float(pixelsToTwipsY(window.height())));
    EXPECT_FALSE(window.prefsControlPositions.empty());
    // Once on, the height is the user's to drag.
    EXPECT_EQ(window.minimumHeight(), 0);
    EXPECT_EQ(window.maximumHeight(), QWIDGETSIZE_MAX);
}

// The width follows the height in proportion to the 9090 by 11055 design size. For example, 14740
// / 11055 × 9090 = 12120, and 19000 / 11055 × 9090 ≈ 15623. The dragged width is overridden, which
// is why the 15000-wide case still lands on 12120.
TEST_F(Resizing, CornerResizingGivesTheWidthOfTheHeightAndTheIconsOfTheWidth)
{
    planetPrefs& window = cornerResizing();
    const struct {
        const char* name;
        double width, height;
        double expectedWidth;
        qint32 icons;
    } cases[] = {
        {"design height", 9090, 11055, 9090, 600},
        {"taller", 9090, 14740, 12120, 834},
        // Dragging only the right edge has no lasting effect.
        {"right edge alone", 15000, 14740, 12120, 834},
        {"much larger", 12000, 19000, 15623, 1010},
    };
    for (const auto& c : cases) {
        drag(window, c.width, c.height);
        // One pixel of tolerance covers rounding when the computed width in twips is turned into
        // pixels. The height is compared exactly because the window keeps the height the user
        // dragged.
        EXPECT_NEAR(window.frameGeometry().width(), twipsToPixelsX(c.expectedWidth), 1) << c.name;
        EXPECT_EQ(window.frameGeometry().height(), twipsToPixelsY(c.height)) << c.name;
        EXPECT_EQ(window.prefsIconSize, c.icons) << c.name;
    }
    // The larger pictures are loaded: the 834 set is 112 pixels square, the 1010 set 135.
    EXPECT_EQ(window.findChild<PictureBox*>("imgAbout")->pixmap().width(), 135);
}

TEST_F(Resizing, ControlsScaleFromTheRecordedLayoutWithoutDrift)
{
    planetPrefs& window = cornerResizing();
    // Looks up the Donate button's entry in the recorded layout, falling back to
    // ControlPosition{}. The test goes on only if the found width and font size are positive.
    const ControlPosition donate = [&] {
        for (const RecordedControl& entry : window.prefsControlPositions)
            if (entry.control == window.aboutPanel.btnDonate) return entry.position;
        return ControlPosition{};
    }();
    ASSERT_GT(donate.Width, 0);
    ASSERT_GT(donate.FontSize, 0);

    // The first visit to 12120 by 14740 gives the reference geometry and fonts.
    drag(window, 12120, 14740);
    const QRect first = placeOf(window.aboutPanel.btnDonate);
    const QRect firstIcon = placeOf(window.findChild<PictureBox*>("imgAbout"));
    const double firstFont = window.tabs[0].caption->font().pointSizeF();
    // Many steps of a drag, up and down, then back to the same height.
    for (double height : {12000.0, 11100.0, 16500.0, 9000.0, 13333.0, 14000.0, 11055.0, 15555.0})
        drag(window, 9090, height);
    // Coming back to the same size must reproduce the reference exactly. Each resize therefore
    // scales from the recorded layout, not from the previous scaled one, where rounding would
    // build up over the steps above.
    drag(window, 12120, 14740);
    EXPECT_EQ(placeOf(window.aboutPanel.btnDonate), first);
    EXPECT_EQ(placeOf(window.findChild<PictureBox*>("imgAbout")), firstIcon);
    EXPECT_DOUBLE_EQ(window.tabs[0].caption->font().pointSizeF(), firstFont);

    // In proportion to the client area against the one recorded.
    const double x = pixelsToTwipsX(window.width()) / window.prefsSavedScaleWidth;
    const double y = pixelsToTwipsY(window.height()) / window.prefsSavedScaleHeight;
    EXPECT_NEAR(twipsOf(window.aboutPanel.btnDonate, "twipsLeft"), x * donate.Left, 0.01);
    EXPECT_NEAR(twipsOf(window.aboutPanel.btnDonate, "twipsTop"), y * donate.Top, 0.01);
    EXPECT_NEAR(twipsOf(window.aboutPanel.btnDonate, "twipsWidth"), x * donate.Width, 0.01);
    EXPECT_NEAR(twipsOf(window.aboutPanel.btnDonate, "twipsHeight"), y * donate.Height, 0.01);
    EXPECT_NEAR(window.aboutPanel.btnDonate->font().pointSizeF(), y * donate.FontSize, 0.01);
    // Images stay square; a combo box is as high as its font makes it.
    EXPECT_EQ(window.findChild<PictureBox*>("imgAbout")->width(),
              window.findChild<PictureBox*>("imgAbout")->height());
    EXPECT_TRUE(window.findChild<PictureBox*>("imgAbout")->hasScaledContents());
    // The combo box's height follows its font's size hint rather than y × its recorded height,
    // within one pixel.
    EXPECT_NEAR(window.developmentPanel.cmbDebug->height(),
                window.developmentPanel.cmbDebug->sizeHint().height(), 1);
    EXPECT_GT(window.developmentPanel.cmbDebug->font().pointSizeF(), donate.FontSize);
}

// The current-font box shows a number that must match both its own font size and the Donate
// button's scaled font size.
TEST_F(Resizing, CurrentFontBoxShowsTheFontSizeOfTheScaledWindow)
{
    planetPrefs& window = cornerResizing();
    drag(window, 12120, 14740);
    const double shown = window.fontsPanel.txtPrefsFontCurrentSize->text().toDouble();
    EXPECT_NEAR(shown, window.fontsPanel.txtPrefsFontCurrentSize->font().pointSizeF(), 0.001);
    EXPECT_NEAR(shown, window.aboutPanel.btnDonate->font().pointSizeF(), 0.001);
}

TEST_F(Resizing, SwitchingOffRebuildsTheFixedWindowOnTheSameTabAndPlace)
{
    planetPrefs& before = cornerResizing();
    drag(before, 12120, 14740);
    before.moveTwips(2400, 1200);
    // A QPointer becomes null when its QObject is destroyed. old.isNull() therefore proves the
    // resizable window was deleted, not merely hidden.
    const QPointer<planetPrefs> old(&before);
    // This edit is never saved. The final check shows the rebuilt window reloads its controls from
    // the settings and does not copy them from the old window.
    before.developmentPanel.txtDblClickCommand->setText(QStringLiteral("unsaved edit"));

    before.chkEnableResizing->click();
    settle();

    EXPECT_TRUE(old.isNull());
    // prefs() now returns the rebuilt window.
    planetPrefs& window = prefs();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.prefsDynamicSizing);
    EXPECT_EQ(window.chkEnableResizing->text(), QStringLiteral("Enable Corner Resizing"));
    EXPECT_EQ(window.chkEnableResizing->checkState(), Qt::Unchecked);
    EXPECT_TRUE(window.fontsPanel.txtPrefsFontCurrentSize->isHidden());
    EXPECT_TRUE(window.fontsPanel.lblCurrentFontsTab->isHidden());
    // The About tab, at its fixed size.
    EXPECT_TRUE(window.findChild<QGroupBox*>("fraAbout")->isVisible());
    EXPECT_TRUE(window.chkEnableResizing->isVisible());
    EXPECT_EQ(window.frameGeometry().width(), twipsToPixelsX(9090));
    // In the fixed layout, Help sits at 9880 twips from the top and Donate at its design rectangle
    // of 150, 7950, 1320 by 360 twips.
    EXPECT_DOUBLE_EQ(twipsOf(window.btnHelp, "twipsTop"), 9880);
    EXPECT_EQ(window.frameGeometry().height(), twipsToPixelsY(window.prefsFormHeight));
    for (const PrefsTab& tab : window.tabs)
        EXPECT_DOUBLE_EQ(twipsOf(tab.panel, "twipsHeight"), tab.fixedHeight)
            << tab.key.toStdString();
    EXPECT_EQ(window.aboutPanel.btnDonate->geometry(),
              QRect(twipsToPixelsX(150), twipsToPixelsY(7950), twipsToPixelsX(1320),
                    twipsToPixelsY(360)));
    // Where the old window stood, as it stored it on leaving.
    EXPECT_EQ(stored("formXPos"), QStringLiteral("2400"));
    EXPECT_EQ(stored("formYPos"), QStringLiteral("1200"));
    // The stored 2400 and 1200 twips come out here as 160 and 80 pixels, which is 15 twips per
    // pixel.
    EXPECT_EQ(window.pos(), QPoint(160, 80));
    // The controls show the settings again; the edit was not saved.
    EXPECT_NE(window.developmentPanel.txtDblClickCommand->text(), QStringLiteral("unsaved edit"));
}

} // namespace

namespace {

// Every tab is shown in turn at the scaled-up size, and each named visible control must lie wholly
// inside its panel. fraScrollbarCover is left out of this check. The Save and Help buttons must
// stay inside the window and below the panel.
TEST_F(Resizing, ScaledUpEveryPanelStillHoldsItsControls)
{
    planetPrefs& window = cornerResizing();
    drag(window, 12120, 14740);
    for (const PrefsTab& tab : window.tabs) {
        // Selecting the tab through its picture button's mouse-up handler shows that tab's panel.
        window.picButtonMouseUpEvent(tab);
        settle();
        saveSnapshot(window.grab().toImage(),
                     QStringLiteral("prefs-corner-14740-%1.png").arg(tab.key));
        for (QWidget* child : tab.panel->findChildren<QWidget*>()) {
            if (!child->isVisibleTo(tab.panel) || child->objectName().isEmpty() ||
                child == window.aboutPanel.fraScrollbarCover)
                continue;
            // mapTo gives the child's origin in panel coordinates. Controls nested in group boxes
            // are therefore checked against the panel, not only against their direct parent.
            const QRect inPanel(child->mapTo(tab.panel, QPoint()), child->size());
            EXPECT_TRUE(tab.panel->rect().contains(inPanel)) << child->objectName().toStdString();
        }
        const QRect buttons = window.btnSave->geometry().united(window.btnHelp->geometry());
        EXPECT_TRUE(window.rect().contains(buttons)) << tab.key.toStdString();
        EXPECT_GE(buttons.top(), tab.panel->geometry().bottom()) << tab.key.toStdString();
    }
}

} // namespace
