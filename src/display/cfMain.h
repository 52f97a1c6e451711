#pragma once
// The main widget window object: owns the widget window and the hidden About window, and
// handles the widget window's dragging, double-click and keys.

#include "graphics/graphicsEvents.h"
#include "graphics/shapedForm.h"

#include <QString>

#include <memory>

class cfMain : public FormEvents, public std::enable_shared_from_this<cfMain> {
public:
    std::unique_ptr<ShapedForm> aboutForm;
    std::unique_ptr<ShapedForm> planetForm;
    void InitAndShowAsFreeForm(qint32 left, qint32 top, const QString& caption);

    void planetForm_DblClick();
    void planetForm_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, float x,
                              float y, QPointF screen);
    void planetForm_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x,
                            float y);
    void planetForm_KeyDown(Qt::Key key, Qt::KeyboardModifiers modifiers);

    // Size of the widget window and of the image widget in it.
    static constexpr int kFormSize = 1200;
    static constexpr int kWidgetSize = 1000;

private:
    void DblClick() override { planetForm_DblClick(); }
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, float x, float y,
                   QPointF screen) override
    {
        planetForm_MouseMove(buttons, modifiers, x, y, screen);
    }
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y) override
    {
        planetForm_MouseUp(button, modifiers, x, y);
    }
    void KeyDown(Qt::Key key, Qt::KeyboardModifiers modifiers) override
    {
        planetForm_KeyDown(key, modifiers);
    }

    // The grabbed point, in the window.
    float mLastX = 0.0f;
    float mLastY = 0.0f;
};

// The key handling of the widget window: Shift (or Ctrl or Alt) remembered for the next
// double-click, F5 reloads. Shift+F10 and the Menu key open the menu (cfMain, which knows where
// the picture stands).
void getkeypress(Qt::Key key, Qt::KeyboardModifiers modifiers);
