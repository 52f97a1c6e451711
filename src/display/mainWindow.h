#pragma once
// Building the widget window at start-up and applying the settings to it.

class ShapedForm;
class WidgetSurface;
class cwPlanet;

// The widget window's form and its image widget; error 91 while they do not exist.
ShapedForm& planetWindow();
cwPlanet& imageWidget();

void createFormOnCurrentDisplay();
void makeVisibleFormElements();
void adjustMainControls();
void setWindowZordering();
void setMainTooltips();
void ChangeToolTipWidgetDefaultSettings(WidgetSurface& widget);
