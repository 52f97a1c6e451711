#pragma once
// The event interfaces through which forms and widgets report to the classes that own them.
// Coordinates are in the form's or the widget's pixels.

#include <QPointF>
#include <Qt>

class PaintContext;

class FormEvents {
public:
    virtual ~FormEvents() = default;
    virtual void DblClick() {}
    // `buttons`: the buttons held while the pointer moves (none when it only hovers); `screen`:
    // the pointer on the screen, which stays right when moves come faster than the window follows.
    virtual void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, float x,
                           float y, QPointF screen)
    {
        (void)buttons, (void)modifiers, (void)x, (void)y, (void)screen;
    }
    virtual void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y)
    {
        (void)button, (void)modifiers, (void)x, (void)y;
    }
    virtual void KeyDown(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        (void)key, (void)modifiers;
    }
};

class WidgetEvents {
public:
    virtual ~WidgetEvents() = default;
    virtual void W_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x,
                             float y)
    {
        (void)button, (void)modifiers, (void)x, (void)y;
    }
    // lineOffset: signed whole wheel lines, negative when the wheel turns away from the user;
    // rotation: the same in wheel units (120 a line). xAbs, yAbs: the pointer on the screen.
    virtual void W_MouseWheel(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                              int rotation, int lineOffset, float xAbs, float yAbs)
    {
        (void)buttons, (void)modifiers, (void)rotation, (void)lineOffset, (void)xAbs, (void)yAbs;
    }
    // dxAligned, dyAligned: the widget's size.
    virtual void W_Paint(PaintContext& cc, float xAbs, float yAbs, float dxAligned, float dyAligned)
    {
        (void)cc, (void)xAbs, (void)yAbs, (void)dxAligned, (void)dyAligned;
    }
};
