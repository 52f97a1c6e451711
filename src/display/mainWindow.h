#pragma once
// Building the widget window at start-up and applying the settings to it.

class WidgetSurface;

void createFormOnCurrentDisplay();
void makeVisibleFormElements();
void adjustMainControls();
void setWindowZordering();
void setMainTooltips();
void ChangeToolTipWidgetDefaultSettings(WidgetSurface& widget);
