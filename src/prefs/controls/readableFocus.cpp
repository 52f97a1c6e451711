#include "prefs/controls/readableFocus.h"

#include "prefs/rules/contrastRules.h"
#include "prefs/window/prefsTabButton.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace {

// The system style draws the focus of check boxes and the like as a faint tinted box that no
// shade lets you find; this one draws it as a plain line in the style's focus blue, deepened
// where that does not stand out from the ground it is drawn on. It also gives check boxes an edge
// that can be seen.
class ReadableFocusStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_Frame && qobject_cast<const QPlainTextEdit*>(widget)) {
            // The system style shows no focus on a text's frame at all: the ring is drawn on
            // the frame's line while the keyboard has brought the focus there.
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            if ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange))
                drawRing(option, painter);
            return;
        }
        if (element == PE_IndicatorCheckBox) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            drawBoxOutline(option, painter);
            return;
        }
        if (element != PE_FrameFocusRect) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // As the system style does: a ring for the keyboard user, none after a click.
        if (!(option->state & State_KeyboardFocusChange)) return;
        drawRing(option, painter);
    }

private:
    // The system style outlines a check box in a shade of the window's own colour, 1.6:1 against
    // it: the box's edge is drawn again in a grey that stands out at 3:1 from the window and from
    // the box's inside, as the edge of a control must. The keyboard's focus keeps its blue.
    static void drawBoxOutline(const QStyleOption* option, QPainter* painter)
    {
        const QColor ground = option->palette.color(QPalette::Window);
        const QColor inside = option->palette.color(QPalette::Base);
        const bool focused =
            (option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange);
        const QColor wanted =
            focused ? option->palette.color(QPalette::Highlight).darker(125) : ground.darker(140);
        const QColor edge =
            readableOn(readableOn(wanted, ground, kLineContrast), inside, kLineContrast);
        painter->save();
        // On the line the system style draws, half a pixel in, so it lands on whole pixels.
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->translate(0.5, 0.5);
        painter->setPen(QPen(edge, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(option->rect.adjusted(0, 0, -1, -1)));
        painter->restore();
    }

    static void drawRing(const QStyleOption* option, QPainter* painter)
    {
        const QColor ground = option->palette.color(QPalette::Window);
        const QColor ring = readableOn(option->palette.color(QPalette::Highlight).darker(125),
                                       ground, kLineContrast);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(ring, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

QStyle* readableFocusStyle()
{
    // One for every window, made on the style the application runs with and kept as long.
    static QStyle* style = [] {
        QStyle* made = new ReadableFocusStyle(QStyleFactory::create(QApplication::style()->name()));
        made->setParent(qApp);
        return made;
    }();
    return style;
}

} // namespace

void useReadableFocusRing(QWidget* window)
{
    QStyle* style = readableFocusStyle();
    // A style set on a widget does not pass to its children, so each control that draws the
    // ring takes it. Lists and text boxes show their focus in their own frames (a text of many
    // lines does not, and takes the ring on its frame), and a list told
    // of a new style builds its whole pop-up, which made every opening of the window slow.
    window->setStyle(style);
    for (QWidget* control : window->findChildren<QWidget*>())
        if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QAbstractSlider*>(control) ||
            qobject_cast<PrefsTabButton*>(control) || qobject_cast<QPlainTextEdit*>(control))
            control->setStyle(style);
}
