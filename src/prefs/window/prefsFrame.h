#pragma once
// The preferences window's frame: the tab bar, the panels and the buttons below them laid out for
// the font, and the window held at the tab bar's width and, unless it is resized by its corner,
// at the client height the buttons need, whatever frame the window manager gives it.

#include "prefs/rules/resizeRules.h"

#include <QRect>
#include <QSize>

class planetPrefs;
struct PrefsTab;

class PrefsFrame {
public:
    explicit PrefsFrame(planetPrefs& window) : mWindow(window) {}

    // Tab bar, panels and buttons laid out for the font, and the window fitted around them.
    void layOut();
    // Each panel at its design height, or taller where its grid needs it. Resized by its corner,
    // every panel the size of About (or taller, for a text's sake), and the layout recorded.
    void fitPanels();
    // Save, Close, Help and the note beside them below the tab's panel.
    void placeButtonsBelow(const PrefsTab& tab);
    // The client area held at the height the buttons need, and the window kept on the screen.
    // The panel shown gives up height where the window would not fit the screen's work area,
    // and its controls scroll.
    void fitHeightToButtons();
    // After a font change: everything grown or shrunk to hold the text in its new size.
    void fitToText();

    // The window held at its width and client height for the frame it has now.
    void fit();
    // Fitted again if the window manager's frame or the screen's work area has changed since
    // the last fit.
    void followFrame();
    // Fitted to the frame and the screen it has now, and moved onto the screen's work area.
    void refit();
    // The outer width the user gave the window, held from now on.
    void followWidth();
    // Resized by its corner: the height is free, and the width follows it.
    void holdCornerShape();

private:
    // Each tab button wide enough for its caption; returns the tab bar's right edge (twips).
    double layOutTabBar();
    // The panel shown at its full height, or shorter and scrolling where the window would not fit
    // the work area.
    void fitShownPanel(const PrefsTab& tab);
    // The client height (twips) the window can have on the screen's work area with its frame.
    double roomForClient() const;
    // The client area held at the height the buttons need, the panel fitted to the screen.
    void holdHeight();

    planetPrefs& mWindow;
    double mOuterWidthTwips = 9090;
    double mFixedWidthTwips = kFixedFormWidth;
    // 0 until a tab is chosen: no height is held before.
    double mClientHeightTwips = 0;
    double mPanelTopTwips = 1150;
    QSize mFittedFrame;
    QRect mFittedArea;
    // The tab whose panel the buttons stand under.
    const PrefsTab* mShown = nullptr;
};
