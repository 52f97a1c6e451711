#pragma once
// What a screen reader is told about the preferences window beyond what the toolkit tells by
// itself: the window is a dialog, a tab of the tab bar is a page tab named by its caption, a list
// is named by its caption rather than by the item it shows, a slider's value is read with its
// unit, and the parts of a text drawn in pieces are read once, as the whole.

#include <QString>

class QLabel;
class QSlider;
class QWidget;

// Installs the descriptions with the accessibility framework; once is enough for every window.
void describePrefsToScreenReaders();

// A caption as the name of the control beside it: without the access key mark, the colon that
// ends it and the blanks around it.
QString spokenCaption(const QString& caption);

// A tooltip as a control's description: the text itself, or nothing where it holds no word
// (a lone full stop would be read out as "dot").
QString spokenDescription(const QString& tooltip);

// The slider's value is read with this unit ("%").
void setValueUnit(QSlider* slider, const QString& unit);
QString valueUnit(const QSlider* slider);

// The label is a piece of a text that another control reads whole; a screen reader passes it by.
void readAsPartOfAnother(QLabel* piece);
