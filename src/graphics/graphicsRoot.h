#pragma once
// The widget graphics layer's factory and root objects, made on first use and kept.

#include "graphics/intervalTimer.h"
#include "graphics/pictureCache.h"
#include "graphics/widgetSurface.h"

#include <QPointF>
#include <QString>

#include <memory>

class ShapedForm;

// Forms, and the message loop where the program lives.
class FormList {
public:
    // A frameless window that shows only what its widgets paint.
    std::unique_ptr<ShapedForm> createForm(const QString& caption, int width, int height);
    // 0 while no message loop runs.
    int loopDepth() const { return mLoopDepth; }
    // Runs the message loop; returns when the application quits.
    void runLoop();

private:
    int mLoopDepth = 0;
};

// Shows the tooltips of widgets; its surface carries the font they use.
class ToolTipPresenter {
public:
    WidgetSurface& widget() { return mWidget; }

private:
    WidgetSurface mWidget;
};

class GraphicsRoot {
public:
    PictureCache& pictures() { return mPictures; }
    FormList& forms() { return mForms; }
    ToolTipPresenter& toolTips() { return mToolTips; }

private:
    PictureCache mPictures;
    FormList mForms;
    ToolTipPresenter mToolTips;
};

// The displays, numbered from 1.
class DisplayList {
public:
    // The display's top-left corner; the primary display's for a number that names none.
    QPointF topLeftOf(int number) const;
};

class GraphicsFactory {
public:
    std::unique_ptr<IntervalTimer> newTimer(int intervalMs, bool enabled);
    GraphicsRoot& Cairo() { return mRoot; }
    DisplayList& displays() { return mDisplays; }

private:
    GraphicsRoot mRoot;
    DisplayList mDisplays;
};

// The factory, made once and kept, and its root object.
GraphicsFactory& New_c();
GraphicsRoot& Cairo();
