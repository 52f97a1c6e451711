#pragma once
// The building blocks every panel of the preferences window is made of: named controls, and the
// two-column grid that lines captions up with their controls.

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QSlider>
#include <QString>
#include <QWidget>

// Every control carries its name, so the tests and the corner resizing find it by name.
template <class Control>
Control* named(Control* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// A caption. Only the images of the tab bar answer the mouse; labels let presses through to
// their frame.
QLabel* label(QWidget* parent, const char* name, const QString& caption, bool wrapped = false);
// A description under its control, wrapped.
QLabel* note(QWidget* parent, const char* name, const QString& caption);
// A drop-down list the user picks from and cannot type in.
QComboBox* list(QWidget* parent, const char* name);
QLineEdit* textBox(QWidget* parent, const char* name, const QString& text = QString());
// A horizontal slider over the range, at its design value 100.
QSlider* slider(QWidget* parent, const char* name, int minimum, int maximum);

// The grid of an inner frame: captions in the first column, controls and their descriptions in
// the second.
QGridLayout* grid(QWidget* inner);
// A description spans both columns, so long texts take fewer lines.
void describe(QGridLayout* layout, QLabel* text);
// A caption (or none) and its control on the next line of the grid.
void row(QGridLayout* layout, QWidget* caption, QWidget* control);
// The rest of the panel's height stays empty below the last line.
void finish(QGridLayout* layout);
// The grids of the window learn their controls' sizes at once, deepest first, rather than at the
// next turn of the event loop: a font just changed is measured before the window is fitted to it.
void refreshGrids(QWidget* window);
// A slider with its scale labels under it, each under the value it names.
QWidget* scaled(QWidget* parent, QSlider* control, const QList<QLabel*>& marks);
