#pragma once
// The font module: the system's font dialog and a font applied to every text-bearing control
// of a window.

#include "prefs/rules/storedColour.h"

#include <QColor>
#include <QString>
#include <QtGlobal>

class QWidget;

// What the font dialog is opened on and what it gives back.
struct FontDialogInfo {
    QString Name;
    qint16 Weight = 0; // 0 lets the system choose
    qint16 Size = 0;   // whole points
    bool Underline = false;
    bool Italic = false;
    qint32 Colour = 0; // 0x00BBGGRR
};

// Shows the dialog on the given values; when the user picks a font (result true) the values
// take the choice and, with applyNow, the window is redrawn in it. Style is carried, unused.
void changeFont(QWidget* window, bool applyNow, QString& name, qint16& size, qint16& weight,
                qint16& style, qint32& colour, bool& italics, bool& underline, bool& result);
// The dialog on these values; they take the choice only when the user picks one.
void displayFontSelector(QString& name, qint16& size, qint16& weight, qint16& style, qint32& colour,
                         bool& italics, bool& underline, bool& result);
// The system's font dialog, opened on the record's font (on the design face when it names
// none); false when cancelled, and then the record is left as it was apart from an empty name.
bool fDialogFont(FontDialogInfo& info);
// Gives every text-bearing control of the window the face (unless empty), the size (unless 0 or
// less), the italics and, except on command buttons and plain frames, the text colour.
void changeFormFont(QWidget* window, const QString& name, qint16 size, qint16 weight, qint16 style,
                    bool italics, qint32 colour);

// The text colour of one control, in its active and inactive states; the disabled colour stays
// the one the control inherits from its window. With alsoButtonText, the text a control draws on
// its button face too.
void setControlTextColour(QWidget* control, const QColor& colour, bool alsoButtonText);
