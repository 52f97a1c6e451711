#include "prefs/controls/panelScroller.h"

#include <QApplication>
#include <QScrollBar>

PanelScroller::PanelScroller(QWidget* inner, QWidget* panel) : QScrollArea(panel)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The controls in it take the focus; the area itself is no stop of the Tab key.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);
    setWidget(inner);
    // The panel's ground shows through, as it does around a frame placed straight on it.
    for (QWidget* clear : {static_cast<QWidget*>(this), viewport(), inner})
        clear->setAutoFillBackground(false);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { keepInView(now); });
}

int PanelScroller::barWidth() const
{
    return verticalScrollBar()->sizeHint().width();
}

void PanelScroller::toTop()
{
    verticalScrollBar()->setValue(0);
    if (widget()) widget()->move(0, 0);
}

void PanelScroller::keepInView(QWidget* focused)
{
    // A control that the Tab key, an access key or a chosen tab gives the focus is shown whole,
    // wherever the focus came from.
    if (!focused || !widget() || !widget()->isAncestorOf(focused)) return;
    if (!verticalScrollBar()->isVisible()) return;
    ensureWidgetVisible(focused, 0, 8);
}
