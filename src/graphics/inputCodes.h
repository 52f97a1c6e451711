#pragma once
// Qt's input values in the system's numbering: virtual-key codes, button codes, shift masks.

#include <Qt>

class QKeyEvent;

// The virtual-key code of a key (65 for A, 116 for F5, 16 for Shift); 0 for keys without one.
int virtualKeyCode(int qtKey);
// 1 Shift, 2 Ctrl, 4 Alt.
int shiftMask(Qt::KeyboardModifiers modifiers);
// 1 left, 2 right, 4 middle; a combination for several buttons.
int buttonCode(Qt::MouseButtons buttons);
// The key-state flags of a wheel event (8 = Ctrl).
int mouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
