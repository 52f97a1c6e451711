#pragma once
// How the desktop knows the program's windows: the icon every window carries and the name of the
// desktop entry they belong to, so docks and task switchers group them under the menu entry.

#include <QIcon>

// The installed icon from the icon theme; where the theme has none (a copy run from its build
// folder), the picture built into the program.
QIcon programIcon();

// Gives the application object its name and desktop entry; windows made later take them.
void setProgramIdentity();

// Gives every window the program's icon, once. Finding it in the icon theme takes longer than
// drawing the widget's first frame, so it waits until then; windows take it when it comes.
void setProgramIcon();
