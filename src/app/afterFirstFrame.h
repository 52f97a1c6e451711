#pragma once
// Work that may wait until the widget is on the screen.

#include <QWidget>

#include <functional>

// Runs the work once the window has painted its first frame, from the loop, after that paint;
// at the latest after `fallbackMs`, should the window never paint.
void afterFirstFrame(QWidget* window, std::function<void()> work, int fallbackMs = 2000);
