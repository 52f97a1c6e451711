#pragma once
// Reads a text file into a text box.

#include <QString>

class QPlainTextEdit;

// The whole file as the box's text, or after it with `append`. No file at the path leaves the
// box as it is.
void LoadFileToTB(QPlainTextEdit* box, const QString& path, bool append);
