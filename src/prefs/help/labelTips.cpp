#include "prefs/help/labelTips.h"

#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

namespace {

bool passesTheMouseOn(const QLabel* label)
{
    return label->testAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace

void LabelTips::watchLabelsOf(QWidget* window)
{
    for (QLabel* label : window->findChildren<QLabel*>())
        if (passesTheMouseOn(label) && label->parentWidget())
            label->parentWidget()->installEventFilter(this);
}

bool LabelTips::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip) return false;
    auto* frame = static_cast<QWidget*>(watched);
    auto* help = static_cast<QHelpEvent*>(event);
    for (QLabel* label : frame->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (!passesTheMouseOn(label) || !label->isVisible() || label->toolTip().isEmpty()) continue;
        if (!label->geometry().contains(help->pos())) continue;
        // Given the label's place on the frame, the tip goes once the pointer leaves the label;
        // without it the tip would stay its full time over whatever the pointer moved on to.
        QToolTip::showText(help->globalPos(), label->toolTip(), frame, label->geometry());
        return true;
    }
    return false;
}
