#pragma once
// The keyboard focus of the preferences window's controls, and the edges of its check boxes,
// drawn so that they read on its shade.

class QWidget;

// Every control of the window, and the window, draws its keyboard focus ring as a plain line
// that stands out from the ground behind it at 3:1 at least; check boxes have an edge as plain.
void useReadableFocusRing(QWidget* window);
