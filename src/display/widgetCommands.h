#pragma once
// The commands on the widget that the menu and the preferences window both give: lock, hide and
// opacity, each carried out here once. Each acts on the widget when there is one and sets its
// setting in memory; what a caller adds of its own (the menu's check mark and its writing of the
// lock, the window's report of a missing widget and its Save button) stays with the caller.

// Holds the widget in its place, or lets it be dragged again.
void lockWidget(bool locked);

// Hides the widget's picture and arms the reveal timer, or shows the picture again and stops the
// timer; the setting is written to the file at once.
void hideWidget(bool hidden);

// Draws the widget at this opacity, in percent.
void setWidgetOpacity(int percent);
