#pragma once
// The scale under a slider: each label stands centred under the place the slider's handle takes
// at the value the label names, whatever the font and the slider's width.

#include <QList>
#include <QWidget>

class QLabel;
class QSlider;

class SliderScale : public QWidget {
    Q_OBJECT
public:
    // The labels name their values by the number they start with ("50", "220 (%)", "20%").
    SliderScale(QSlider* slider, const QList<QLabel*>& marks, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Where the label's number is centred, in this widget's own coordinates.
    int centreOf(const QLabel* mark) const;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeMarks();

    QSlider* mSlider;
    QList<QLabel*> mMarks;
};
