#pragma once
// The control kinds of the preferences window that Qt does not have as such, and the twips
// geometry every control of the window is placed by.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QString>

#include <functional>

// A picture stretched to the control's size that reports presses, releases and clicks.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent);
    // Loads the picture; false (and the old picture kept) when the file cannot be read.
    bool loadPicture(const QString& systemPath);
    // Draws nothing while staying in place. A picture pressed and then hidden would lose the
    // pointer, and the release would reach no picture at all; veiled, it keeps it.
    void setVeiled(bool veiled);
    bool isVeiled() const { return mVeiled; }

signals:
    void mouseDown(Qt::MouseButton button);
    void mouseUp(Qt::MouseButton button);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool mVeiled = false;
};

// A check box that can show a greyed state set by the program; the user's click only ticks or
// clears it.
class PrefsCheckBox : public QCheckBox {
    Q_OBJECT
public:
    PrefsCheckBox(const QString& caption, QWidget* parent);

protected:
    void nextCheckState() override;
};

// What a control of the window is, as far as the fonts and the corner resizing treat controls
// differently. Sliders take a font but show no text; a plain frame (a tab button, an inner panel)
// takes the font its text-bearing children inherit but draws its line, not text, in the text
// colour; Other is what Qt builds inside controls (viewports, scroll bars, list pop-ups) and the
// holders that line controls up.
enum class ControlKind { Other, Picture, CommandButton, ComboBox, Slider, PlainFrame, TextBearing };
ControlKind controlKindOf(const QWidget* control);

// Places a control in twips and keeps the twips beside it (its edges twipsLeft, twipsTop,
// twipsWidth, twipsHeight), so the layout can be read back and rescaled without rounding drift.
void placeTwips(QWidget* control, double left, double top, double width, double height);
// Whether the control was ever placed in twips; the rest sit in a panel's grid.
bool placedInTwips(const QWidget* control);
void moveTwipsTop(QWidget* control, double top);
void moveTwipsLeft(QWidget* control, double left);
double twipsOf(const QWidget* control, const char* edge);
// The place the control had when it was first asked for, which is its design: later places may
// have grown for a larger font, and a smaller one must be able to give the design back.
double designTwipsOf(QWidget* control, const char* edge);
// A caption as drawn: a single & marks the access key and is not shown.
QString shownText(const QString& text);

// How much wider and taller (pixels; 0 where it fits) the control must be for its text to fit
// where it draws it: a label's contents, a button's or check box's text area. A wrapped label
// is measured at its width.
QSize textShortfall(const QWidget* control);
// Places the control at its design place, moved by the offsets, and grown by as much as its text
// needs there. Returns the twips it grew across.
double placeToText(QWidget* control, double moveLeft = 0, double moveTop = 0);

// What a stored value shows in a control: a check box's state from 0, 1 or 2; a list index from
// -1 (nothing chosen) up to the list's length; a slider value within its range. A value the
// control cannot take raises error 380.
Qt::CheckState checkStateFor(const QString& setting);
int listIndexFor(const QString& setting, int count);
int sliderValueFor(const QString& setting, int minimum, int maximum);

// Values shown in controls the way the window stores them, by the rules above.
void setCheckValue(QCheckBox* box, const QString& setting);
QString checkValue(const QCheckBox* box);
void setListIndex(QComboBox* list, const QString& setting);
void setSliderValue(QSlider* slider, const QString& setting);
