/*
 * Lays out a row of value labels under a slider so that each label's leading number sits under the
 * point where the slider's handle would stand at that value. The constructor moves the labels onto
 * this widget. sizeHint sums their widths with a fixed gap. placeMarks runs on every resize and
 * layout request: it asks the slider's style where the handle falls through centreOf, then pushes
 * the labels apart from left to right and back in from the right edge. The slider must lie inside
 * this widget's parent for the coordinate mapping in centreOf.
 */
#include "prefs/controls/sliderScale.h"

#include "core/numberText.h"

#include <QEvent>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace {

// Least horizontal space, in pixels, kept between neighbouring labels.
constexpr int kGap = 6;

// The leading number of the label's text, as it is written ("220" of "220 (%)").
QString numberIn(const QLabel* mark)
{
    const QString text = mark->text();
    // Only leading digits and dots count, so "20%" gives "20", and a label starting with anything
    // else gives an empty string of width 0.
    int end = 0;
    while (end < text.size() && (text[end].isDigit() || text[end] == QLatin1Char('.'))) ++end;
    return text.left(end);
}

} // namespace

SliderScale::SliderScale(QSlider* slider, const QList<QLabel*>& marks, QWidget* parent)
    : QWidget(parent), mSlider(slider), mMarks(marks)
{
    for (QLabel* mark : mMarks) mark->setParent(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize SliderScale::sizeHint() const
{
    int width = 0, height = 0;
    for (const QLabel* mark : mMarks) {
        const QSize wanted = mark->sizeHint();
        width += wanted.width() + kGap;
        height = std::max(height, wanted.height());
    }
    // A gap is added after every label, so the last one is taken back; no labels gives 0 through
    // the max.
    return {std::max(0, width - kGap), height};
}

QSize SliderScale::minimumSizeHint() const
{
    // The minimum is the full natural width, so a layout cannot squeeze the labels over each
    // other.
    return sizeHint();
}

int SliderScale::centreOf(const QLabel* mark) const
{
    // The value is fVal of the label's whole text, truncated to an int.
    const int value = int(fVal(mark->text()));
    QStyleOptionSlider option;
    option.initFrom(mSlider);
    option.orientation = mSlider->orientation();
    option.minimum = mSlider->minimum();
    option.maximum = mSlider->maximum();
    // A value outside the slider's range is pinned to its nearer end, so its label sits under that
    // end of the groove.
    option.sliderPosition = std::clamp(value, option.minimum, option.maximum);
    option.sliderValue = option.sliderPosition;
    option.tickPosition = mSlider->tickPosition();
    option.tickInterval = mSlider->tickInterval();
    option.upsideDown = mSlider->invertedAppearance();
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    // The style gives the handle rectangle it would draw at that value, so the centre follows the
    // style, orientation and inverted appearance rather than a straight proportion.
    const QRect handle = mSlider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                          QStyle::SC_SliderHandle, mSlider);
    // The handle's centre is mapped from the slider into the shared parent, then made relative to
    // this widget by subtracting its x.
    return mSlider->mapTo(parentWidget(), handle.center()).x() - x();
}

bool SliderScale::event(QEvent* event)
{
    // A label's font or text changed: its size with it.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeMarks();
    }
    return QWidget::event(event);
}

void SliderScale::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeMarks();
}

void SliderScale::placeMarks()
{
    // Each under its value, then kept clear of the one before it and, where the end of the scale
    // leaves too little room for the last ones, moved back from the right.
    QList<int> lefts, widths;
    for (QLabel* mark : mMarks) {
        const int number = mark->fontMetrics().horizontalAdvance(numberIn(mark));
        widths << mark->sizeHint().width();
        // The number, not the whole label, is centred: a centre of 100 and a 20 px number give a
        // left edge of 90. That is clamped so the label stays inside the widget, or at 0 when it
        // is wider.
        lefts << std::clamp(centreOf(mark) - number / 2, 0, std::max(0, width() - widths.last()));
    }
    for (int i = 1; i < lefts.size(); ++i)
        lefts[i] = std::max(lefts[i], lefts[i - 1] + widths[i - 1] + kGap);
    int limit = width();
    // Right-to-left pass: each label ends by the limit, and the next limit is its left edge less
    // the gap. The max with 0 can still leave labels overlapping at the left when there is too
    // little room.
    for (qsizetype i = lefts.size() - 1; i >= 0; --i) {
        lefts[i] = std::max(0, std::min(lefts[i], limit - widths[i]));
        limit = lefts[i] - kGap;
    }
    for (int i = 0; i < mMarks.size(); ++i)
        mMarks[i]->setGeometry(lefts[i], 0, widths[i], height());
}
