#pragma once
// A setting is one line of the settings file. Text with a line break (a pasted paragraph, a file
// name chosen in the dialog that holds a newline) cannot be stored as it is, and changing it
// quietly would store something the user did not choose: it is refused, and the user told.

#include <QString>
#include <QValidator>

// Whether the text can be stored as a setting as it is.
bool fitsOneLine(const QString& text);

// Tells the user that `text` cannot be stored and the box keeps its value.
void refuseMultiLineText(const QString& text);

// Refuses every edit of a text box that would give it a line break; the box keeps its text and
// the user is told once the edit has been turned away.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;

private:
    mutable bool mTelling = false;
};
