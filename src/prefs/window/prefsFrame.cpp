#include "prefs/window/prefsFrame.h"

#include "prefs/controls/panelScroller.h"
#include "prefs/controls/prefsControls.h"
#include "prefs/controls/prefsLayout.h"
#include "prefs/window/planetPrefs.h"
#include "prefs/window/prefsTabButton.h"

#include "display/twips.h"
#include "platform/platform.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// The About panel ends this far below its lowest control, as designed.
constexpr double kAboutBottomMargin = 270;
// On a screen too small for a panel, the least it keeps of its height (twips): its caption and a
// few rows of controls, which scroll.
constexpr double kLeastPanelHeight = 2400;

// A panel grid's minimum width (across < 0) or its height at that width, in pixels.
int gridMeasure(const PrefsTab& tab, int across)
{
    // Measuring a panel's grid lays out every wrapped note in it, the most of what building the
    // window costs. The answer depends only on the panel's texts (fixed), which of its controls
    // show, their fonts, the screen's dots per inch and the width, so each answer is kept for the
    // next build of the window.
    static QHash<QString, int> known;
    QString key = tab.key + QLatin1Char('@') + QString::number(across) + QLatin1Char('@') +
                  QString::number(tab.inner->logicalDpiY());
    // A font's key is slow to spell out and most controls share one: a control in the same font
    // as the one before it adds only its mark.
    QFont previous;
    bool first = true;
    for (const QWidget* control : tab.inner->findChildren<QWidget*>()) {
        key += QLatin1Char(control->isVisibleTo(tab.inner) ? '|' : '-');
        if (first || control->font() != previous) {
            previous = control->font();
            key += previous.key();
            first = false;
        }
    }
    auto found = known.constFind(key);
    if (found == known.constEnd()) {
        const QLayout* layout = tab.inner->layout();
        const int measured = across < 0                    ? layout->totalMinimumSize().width()
                             : layout->hasHeightForWidth() ? layout->totalHeightForWidth(across)
                                                           : layout->totalSizeHint().height();
        found = known.insert(key, measured);
    }
    return *found;
}

// The height a panel of this width needs to show its controls unsqueezed.
double neededPanelHeight(const PrefsTab& tab, double width)
{
    if (!tab.inner) {
        // A panel placed control by control ends as far below its lowest control as designed.
        double lowest = 0;
        for (const QWidget* control : tab.panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (placedInTwips(control))
                lowest = std::max(lowest,
                                  twipsOf(control, "twipsTop") + twipsOf(control, "twipsHeight"));
        return lowest + kAboutBottomMargin;
    }
    if (!tab.inner->layout()) return 0;
    return 300 + pixelsToTwipsY(gridMeasure(tab, twipsToPixelsX(width - 240))) + 120;
}

void placePanel(const PrefsTab& tab, double width, double height)
{
    placeTwips(tab.panel, twipsOf(tab.panel, "twipsLeft"), twipsOf(tab.panel, "twipsTop"), width,
               height);
    // The grid fills its panel inside the design's margins, so a taller panel gives the notes
    // the room to wrap into.
    if (!tab.inner) return;
    placeTwips(tab.scroller, 120, 300, width - 240, height - 420);
    placeTwips(tab.inner, 0, 0, width - 240, height - 420);
    tab.scroller->toTop();
}

// The panel shorter than its grid needs: the grid keeps its height, beside the scroll bar, and
// scrolls inside the panel.
void placeScrollingPanel(const PrefsTab& tab, double width, double height)
{
    placePanel(tab, width, height);
    if (!tab.inner || !tab.inner->layout()) return;
    const int across = tab.scroller->width() - tab.scroller->barWidth();
    placeTwips(tab.inner, 0, 0, pixelsToTwipsX(across),
               std::max(height - 420, pixelsToTwipsY(gridMeasure(tab, across))));
}

// Each panel at its design height, or taller where its grid needs it.
void fitPanelHeights(const std::array<PrefsTab, 8>& tabs)
{
    for (const PrefsTab& tab : tabs) {
        const double width = twipsOf(tab.panel, "twipsWidth");
        placePanel(tab, width, std::max<double>(tab.fixedHeight, neededPanelHeight(tab, width)));
    }
}

// Save, Close, Help and the note beside them below the tab's panel.
void placeFormButtons(const planetPrefs& window, const PrefsTab& tab)
{
    const double top = twipsOf(tab.panel, "twipsTop") + twipsOf(tab.panel, "twipsHeight") + 150;
    for (QWidget* control :
         {static_cast<QWidget*>(window.btnSave), static_cast<QWidget*>(window.btnCancel),
          static_cast<QWidget*>(window.btnHelp)}) {
        moveTwipsTop(control, top);
        control->show();
    }
    if (window.prefsDynamicSizing) {
        // Scaled with the window; only the tab decides how far down they stand.
        moveTwipsTop(window.lblAsterix, top);
        moveTwipsTop(window.chkEnableResizing, top);
        return;
    }
    // The note and the check box fill the room between Help and Save, and take more lines
    // where their text wraps; the window grows below them by as much.
    const double left =
        twipsOf(window.btnHelp, "twipsLeft") + twipsOf(window.btnHelp, "twipsWidth") + 120;
    const double width = twipsOf(window.btnSave, "twipsLeft") - 100 - left;
    for (QWidget* note : {static_cast<QWidget*>(window.lblAsterix),
                          static_cast<QWidget*>(window.chkEnableResizing)}) {
        const double height = designTwipsOf(note, "twipsHeight");
        placeTwips(note, left, top, width, height);
        const int more = textShortfall(note).height();
        if (more > 0) placeTwips(note, left, top, width, height + pixelsToTwipsY(more));
    }
}

// The lowest of the buttons and the note beside them, in the client area.
double formButtonsBottom(const planetPrefs& window)
{
    // The note beside the buttons reaches below them by design; the window grows by as much as
    // the note has grown.
    const double top = twipsOf(window.btnHelp, "twipsTop");
    double grown = 0;
    for (QWidget* note : {static_cast<QWidget*>(window.lblAsterix),
                          static_cast<QWidget*>(window.chkEnableResizing)})
        grown = std::max(grown, twipsOf(note, "twipsHeight") - designTwipsOf(note, "twipsHeight"));
    return std::max(top + twipsOf(window.btnHelp, "twipsHeight"),
                    top + designTwipsOf(window.btnHelp, "twipsHeight") + grown);
}

// The room windows may take on the screen that shows the window: the screen less the desktop's
// panels and docks.
QRect workAreaOf(const planetPrefs& window)
{
    return platform().workArea(window.frameGeometry().center());
}

// One edge of the window on the work area along one axis: moved back as far as it must where it
// reaches past the far end, never past the near one.
int keptInside(int start, int length, int areaStart, int areaLength)
{
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

// Moves the window back where a taller panel, a wider tab bar or a stored place has put part of
// it off the screen's work area.
void keepOnScreen(planetPrefs& window)
{
    // A taller panel grows the window downwards, a larger font also to the right. Where that
    // would put Save and Close beyond the screen's edge or under a panel of the desktop, the
    // window moves back as far as it must, never past the work area's top or left.
    if (!window.isVisible() || !window.isNormalState()) return;
    const QRect area = workAreaOf(window);
    if (area.isEmpty()) return;
    const QRect frame = window.frameGeometry();
    const QPoint kept(keptInside(frame.left(), frame.width(), area.left(), area.width()),
                      keptInside(frame.top(), frame.height(), area.top(), area.height()));
    if (kept != frame.topLeft()) window.move(kept);
}

} // namespace

void PrefsFrame::layOut()
{
    planetPrefs& w = mWindow;
    refreshGrids(&w);
    const double right = layOutTabBar();
    moveTwipsLeft(w.aboutPanel.fraScrollbarCover, right - 690);
    mOuterWidthTwips = right + 240 + 75;
    mFixedWidthTwips = std::max(kFixedFormWidth, mOuterWidthTwips);
    fit();
    for (const PrefsTab& tab : w.tabs)
        placeTwips(tab.panel, 240, mPanelTopTwips, right - 240, twipsOf(tab.panel, "twipsHeight"));
    w.aboutPanel.fitToText(w.tabOf(PrefsPanel::About).panel);
    if (!w.prefsDynamicSizing) fitPanelHeights(w.tabs);
    for (QPushButton* button : {w.btnSave, w.btnCancel, w.btnHelp}) placeToText(button);
    const QGroupBox* window = w.tabOf(PrefsPanel::Window).panel;
    const double cancelLeft = twipsOf(window, "twipsLeft") + twipsOf(window, "twipsWidth") -
                              twipsOf(w.btnCancel, "twipsWidth");
    moveTwipsLeft(w.btnCancel, cancelLeft);
    moveTwipsLeft(w.btnSave, cancelLeft - twipsOf(w.btnSave, "twipsWidth") - 50);
    moveTwipsLeft(w.btnHelp, 240);
}

double PrefsFrame::layOutTabBar()
{
    // The design keeps a caption this far clear of its button's frame at the sides (pixels); a
    // larger font keeps a quarter of its line clear there, so the frame of the selected tab never
    // hugs its caption. Below it the design's room stays whatever the font.
    constexpr int kDesignPadding = 3;
    // A button wider than designed pushes the ones after it along, so the design's gaps stay;
    // a taller one pushes the panels down.
    double along = 0, lowest = 0;
    for (const PrefsTab& tab : mWindow.tabs) {
        const double designWidth = designTwipsOf(tab.button, "twipsWidth");
        const double designCaption = designTwipsOf(tab.caption, "twipsHeight");
        const QFontMetrics metrics(tab.caption->font());
        const int padding = std::max(kDesignPadding, metrics.height() / 4);
        const double width =
            std::max(designWidth,
                     pixelsToTwipsX(metrics.horizontalAdvance(tab.caption->text()) + 2 * padding));
        const double caption = std::max(designCaption, pixelsToTwipsY(metrics.height()));
        const double height = designTwipsOf(tab.button, "twipsHeight") + caption - designCaption;
        placeTwips(tab.button, designTwipsOf(tab.button, "twipsLeft") + along, -15, width, height);
        placeTwips(tab.caption, 0, designTwipsOf(tab.caption, "twipsTop"), width, caption);
        // The pictures stay in the middle of a wider button.
        for (PictureBox* picture : {tab.icon, tab.iconClicked})
            moveTwipsLeft(picture, designTwipsOf(picture, "twipsLeft") + (width - designWidth) / 2);
        along += width - designWidth;
        lowest = std::max(lowest, -15 + height);
    }
    mPanelTopTwips = 1150 + std::max(0.0, lowest - 1125);

    const PrefsTabButton* last = mWindow.tabOf(PrefsPanel::About).button;
    double right = std::round(twipsOf(last, "twipsLeft") + twipsOf(last, "twipsWidth"));
    // A panel's grid narrower than its captions and controls need would cut them at its right.
    for (const PrefsTab& tab : mWindow.tabs)
        if (tab.inner && tab.inner->layout())
            right = std::max(right, 240 + 240 + pixelsToTwipsX(gridMeasure(tab, -1)));
    return right;
}

void PrefsFrame::fitPanels()
{
    planetPrefs& w = mWindow;
    if (!w.prefsDynamicSizing) {
        fitPanelHeights(w.tabs);
        return;
    }
    // Every panel the size of About, so the layout recorded fits whichever tab is shown;
    // taller where a panel's text needs more.
    const QGroupBox* about = w.tabOf(PrefsPanel::About).panel;
    const double across = twipsOf(about, "twipsWidth");
    double common = twipsOf(about, "twipsHeight");
    for (const PrefsTab& tab : w.tabs) common = std::max(common, neededPanelHeight(tab, across));
    const bool grown = common > twipsOf(about, "twipsHeight");
    for (const PrefsTab& tab : w.tabs)
        if (tab.panel != about || grown) placePanel(tab, across, common);
    if (grown) {
        // The buttons go below the taller panels, and the window holds them, before the
        // layout is recorded.
        for (const PrefsTab& tab : w.tabs)
            if (tab.panel->isVisible()) placeFormButtons(w, tab);
        const int client = twipsToPixelsY(formButtonsBottom(w) + 200);
        // The fixed height no longer holds; from here on the height is the user's.
        w.setMinimumHeight(0);
        w.setMaximumHeight(QWIDGETSIZE_MAX);
        if (client > w.height()) w.resize(w.width(), client);
    }
    w.SaveSizes();
    // The layout is recorded whole; a window taller than the screen's work area is then shrunk
    // to it by its height, as a drag of its corner would, and its controls scale down with it.
    const double room = roomForClient();
    if (std::isfinite(room) && w.height() > twipsToPixelsY(room))
        w.resize(w.width(), twipsToPixelsY(room));
}

void PrefsFrame::placeButtonsBelow(const PrefsTab& tab)
{
    mShown = &tab;
    placeFormButtons(mWindow, tab);
}

double PrefsFrame::roomForClient() const
{
    const QRect area = workAreaOf(mWindow);
    if (area.isEmpty()) return std::numeric_limits<double>::infinity();
    const int frameHeight = mWindow.frameGeometry().height() - mWindow.height();
    return pixelsToTwipsY(area.height() - frameHeight);
}

void PrefsFrame::fitShownPanel(const PrefsTab& tab)
{
    // The panel at its full height first; where the window would then be taller than the
    // screen's work area, the panel gives up the difference and its controls scroll inside it
    // (on About, the about text box, which scrolls its text).
    planetPrefs& w = mWindow;
    const double width = twipsOf(tab.panel, "twipsWidth");
    if (!tab.inner) w.aboutPanel.shortenText(0);
    const double full = std::max<double>(tab.fixedHeight, neededPanelHeight(tab, width));
    placePanel(tab, width, full);
    placeFormButtons(w, tab);
    const double over = formButtonsBottom(w) + 200 - roomForClient();
    if (!(over > 0)) return;
    if (tab.inner) {
        placeScrollingPanel(tab, width, std::max(kLeastPanelHeight, full - over));
    } else {
        placePanel(tab, width, full - w.aboutPanel.shortenText(over));
    }
    placeFormButtons(w, tab);
}

void PrefsFrame::fitHeightToButtons()
{
    holdHeight();
    keepOnScreen(mWindow);
}

void PrefsFrame::holdHeight()
{
    if (mShown) fitShownPanel(*mShown);
    // The client area ends 200 twips below the buttons. The frame adds its caption and borders
    // around it, and is known only once the window is on the screen, so the client area is what
    // is held.
    mClientHeightTwips = formButtonsBottom(mWindow) + 200;
    fit();
}

void PrefsFrame::fitToText()
{
    // While the window is resized by its corner, its size is the user's and the text follows it.
    if (mWindow.prefsDynamicSizing) return;
    layOut();
    for (const PrefsTab& tab : mWindow.tabs)
        if (tab.panel->isVisible()) {
            placeButtonsBelow(tab);
            fitHeightToButtons();
        }
}

void PrefsFrame::fit()
{
    planetPrefs& w = mWindow;
    if (w.prefsDynamicSizing) {
        holdCornerShape();
        return;
    }
    const int frameWidth = w.frameGeometry().width() - w.width();
    const int frameHeight = w.frameGeometry().height() - w.height();
    mFittedFrame = QSize(frameWidth, frameHeight);
    mFittedArea = workAreaOf(w);
    w.setFixedWidth(twipsToPixelsX(fFixedFormWidth(mOuterWidthTwips, mFixedWidthTwips)) -
                    frameWidth);
    if (mClientHeightTwips > 0) {
        w.setFixedHeight(twipsToPixelsY(mClientHeightTwips));
        w.prefsFormHeight =
            qint32(std::lround(mClientHeightTwips + frameHeight * twipsPerPixelY()));
    }
}

void PrefsFrame::followFrame()
{
    const planetPrefs& w = mWindow;
    const QSize frame(w.frameGeometry().width() - w.width(),
                      w.frameGeometry().height() - w.height());
    if (frame != mFittedFrame || workAreaOf(w) != mFittedArea) refit();
}

void PrefsFrame::refit()
{
    // The room the screen leaves depends on the frame and on the screen the window is on. A
    // window that opens, or whose frame or screen changes, is moved onto the work area where it
    // would hang past its edge: Help, Save and Close stay in reach wherever it was stored.
    if (!mWindow.prefsDynamicSizing && mShown && mShown->panel->isVisibleTo(&mWindow)) holdHeight();
    else fit();
    keepOnScreen(mWindow);
}

void PrefsFrame::followWidth()
{
    mOuterWidthTwips = fFixedFormWidth(mWindow.widthTwips(), mFixedWidthTwips);
    fit();
}

void PrefsFrame::holdCornerShape()
{
    // The height is the user's to drag and the width follows it. The width is held fixed rather
    // than corrected after the window manager has drawn the pointer's width: a correction after
    // every step of a drag would show as the right edge jumping back and forth.
    planetPrefs& w = mWindow;
    w.setMinimumHeight(0);
    w.setMaximumHeight(QWIDGETSIZE_MAX);
    const int frameWidth = w.frameGeometry().width() - w.width();
    w.setFixedWidth(twipsToPixelsX(fCornerFormWidth(w.heightTwips(), mFixedWidthTwips)) -
                    frameWidth);
}
