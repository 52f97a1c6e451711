#include "prefs/window/prefsTabButton.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

PrefsTabButton::PrefsTabButton(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The keyboard's alone: a click on the picture or the caption moves no focus, as before.
    setFocusPolicy(Qt::TabFocus);
}

bool PrefsTabButton::isSelected() const
{
    return mPanel && !mPanel->isHidden();
}

void PrefsTabButton::tellSelectionChanged()
{
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void PrefsTabButton::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier) {
        QFrame::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select: emit chosen(); break;
    case Qt::Key_Left:
    case Qt::Key_Up: emit moveRequested(Move::Previous); break;
    case Qt::Key_Right:
    case Qt::Key_Down: emit moveRequested(Move::Next); break;
    case Qt::Key_Home: emit moveRequested(Move::First); break;
    case Qt::Key_End: emit moveRequested(Move::Last); break;
    default: QFrame::keyPressEvent(event); return;
    }
    event->accept();
}

void PrefsTabButton::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!hasFocus()) return;
    // Inside the box that marks the selected tab, so the two never draw over each other.
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(3, 3, -3, -3);
    // As the system style does: a ring for the keyboard user.
    if (window()->testAttribute(Qt::WA_KeyboardFocusChange))
        option.state |= QStyle::State_KeyboardFocusChange;
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
