/*
 * Factory functions that make named controls, and grid helpers that panels call in order. grid is
 * called once on an inner frame; then describe and row each append a line at the grid's current
 * row count; then finish adds a stretching empty row below. After a font change, refreshGrids
 * makes every grid re-measure at once. scaled wraps a slider with its scale in a holder of its
 * own.
 */
#include "prefs/controls/prefsLayout.h"

#include "prefs/binding/storedPreferences.h"
#include "prefs/controls/sliderScale.h"

#include <QVBoxLayout>

QLabel* label(QWidget* parent, const char* name, const QString& caption, bool wrapped)
{
    auto* control = new QLabel(caption, parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setWordWrap(wrapped);
    control->setAttribute(Qt::WA_TransparentForMouseEvents);
    return control;
}

QLabel* note(QWidget* parent, const char* name, const QString& caption)
{
    QLabel* control = label(parent, name, caption, true);
    // The top alignment keeps a wrapped note at the top of its cell when the row is taller than
    // its text.
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return control;
}

QComboBox* list(QWidget* parent, const char* name)
{
    auto* control = named(new QComboBox(parent), name);
    control->setEditable(false);
    return control;
}

QLineEdit* textBox(QWidget* parent, const char* name, const QString& text)
{
    return named(new QLineEdit(text, parent), name);
}

QSlider* slider(QWidget* parent, const char* name, int minimum, int maximum)
{
    auto* control = named(new QSlider(Qt::Horizontal, parent), name);
    control->setRange(minimum, maximum);
    control->setValue(kSliderStart);
    control->setTickPosition(QSlider::TicksBelow);
    return control;
}

QGridLayout* grid(QWidget* inner)
{
    auto* layout = new QGridLayout(inner);
    // Margins and spacings are in pixels. Only column 1 stretches, so controls take the spare
    // width and captions keep their natural width.
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(4);
    layout->setColumnStretch(1, 1);
    return layout;
}

void describe(QGridLayout* layout, QLabel* text)
{
    // rowCount is one past the last row used, so each call appends a new line.
    layout->addWidget(text, layout->rowCount(), 0, 1, 2);
}

void row(QGridLayout* layout, QWidget* caption, QWidget* control)
{
    const int at = layout->rowCount();
    // A null caption leaves column 0 empty on that line, and a caption is right-aligned against
    // its control.
    if (caption) layout->addWidget(caption, at, 0, Qt::AlignRight | Qt::AlignVCenter);
    if (control) layout->addWidget(control, at, 1);
}

void finish(QGridLayout* layout)
{
    // The stretch goes on a new row past the last, which soaks up the spare height.
    layout->setRowStretch(layout->rowCount(), 1);
}

void refreshGrids(QWidget* window)
{
    // findChildren returns every descendant, not only direct children, and walking the list
    // backwards handles the deepest grids first.
    const QList<QWidget*> holders = window->findChildren<QWidget*>();
    // Children come after their parents in the list.
    for (auto holder = holders.crbegin(); holder != holders.crend(); ++holder)
        if (QLayout* layout = (*holder)->layout()) {
            // invalidate drops the layout's cached sizes, and updateGeometry tells the enclosing
            // layout that this holder's size hint has changed.
            layout->invalidate();
            (*holder)->updateGeometry();
        }
}

QWidget* scaled(QWidget* parent, QSlider* control, const QList<QLabel*>& marks)
{
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The slider is moved into the holder, replacing whatever parent it had.
    control->setParent(holder);
    column->addWidget(control);
    column->addWidget(new SliderScale(control, marks, holder));
    return holder;
}
