#pragma once
// The widget graphics layer's constructor object and root object, made on first use and kept.

#include "graphics/cImageList.h"
#include "graphics/cTimer.h"
#include "graphics/cWidgetBase.h"

#include <QPointF>
#include <QString>

#include <memory>

class cWidgetForm;

// Forms, and the message loop where the program lives.
class cFormList {
public:
    // Style code 7: a frameless window that shows only what its widgets paint.
    std::unique_ptr<cWidgetForm> CreateForm(int style, const QString& caption, bool visibleFlag,
                                            int width, int height, int parent = 0);
    // 0 while no message loop runs.
    int LoopState() const { return mLoopDepth; }
    // Runs the message loop; returns when the application quits.
    void RunLoop(int flags = 0, bool waitForEnd = true);

private:
    int mLoopDepth = 0;
};

// Shows the tooltips of widgets; its widget carries the font they use.
class cToolTipPresenter {
public:
    cWidgetBase& Widget() { return mWidget; }

private:
    cWidgetBase mWidget;
};

class cCairo {
public:
    cImageList& ImageList() { return mImages; }
    cFormList& FormList() { return mForms; }
    cToolTipPresenter& ToolTipPresenter() { return mToolTips; }

private:
    cImageList mImages;
    cFormList mForms;
    cToolTipPresenter mToolTips;
};

// The displays: item 1 is the first display; only its corner is used.
class cDisplays {
public:
    QPointF Item(int index) const;
};

class cConstructor {
public:
    std::unique_ptr<cTimer> Timer(int intervalMs, bool enabled);
    cCairo& Cairo() { return mCairo; }
    cDisplays& Displays() { return mDisplays; }

private:
    cCairo mCairo;
    cDisplays mDisplays;
};

cConstructor& New_c();
cCairo& Cairo();
