/*
 * A wrapped label that becomes a Tab stop and an accessible link. Every way of opening it (Enter,
 * Space, a left double-click, or a screen reader's press action) goes through open(), which only
 * emits opened, so the connected slot decides what follows. The accessible interface comes from a
 * factory registered on the first link made, and that factory answers only for objects whose class
 * name is PrefsLink.
 */
#include "prefs/controls/prefsLink.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(PrefsLink* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override
    {
        // A link with no accessible name of its own is announced by its text.
        if (kind == QAccessible::Name && link()->accessibleName().isEmpty()) return link()->text();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override
    {
        // The press action comes first, ahead of the widget's own actions.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == pressAction()) link()->open();
        else QAccessibleWidget::doAction(action);
    }

private:
    PrefsLink* link() const { return static_cast<PrefsLink*>(widget()); }
};

QAccessibleInterface* describeLink(const QString& className, QObject* object)
{
    // Returning null for other classes leaves them to the other factories.
    if (className != QLatin1String("PrefsLink") || !object) return nullptr;
    return new LinkAccessible(static_cast<PrefsLink*>(object));
}

} // namespace

PrefsLink::PrefsLink(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    // The static initialiser runs once per process, on the first construction, so the factory is
    // installed only once.
    static const bool described = [] {
        QAccessible::installFactory(describeLink);
        return true;
    }();
    Q_UNUSED(described);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
    // Room for the focus ring around the text.
    setMargin(1);
}

void PrefsLink::open()
{
    emit opened();
}

void PrefsLink::keyPressEvent(QKeyEvent* event)
{
    // The keypad modifier is stripped so the keypad's Enter counts as an unmodified key.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool opens = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                       event->key() == Qt::Key_Space || event->key() == Qt::Key_Select;
    // Other keys, and any of these with a modifier, get the label's usual handling.
    if (!opens || modifiers != Qt::NoModifier) {
        QLabel::keyPressEvent(event);
        return;
    }
    // The key is accepted so it does not travel on to the parent widgets.
    event->accept();
    open();
}

void PrefsLink::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        open();
        return;
    }
    // Double-clicks with other buttons get the label's usual handling.
    QLabel::mouseDoubleClickEvent(event);
}

void PrefsLink::paintEvent(QPaintEvent* event)
{
    // The ring is drawn after the label's own painting, so it lies over the text's margin.
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    // Drawn by the window's style, which gives every control of the window the same ring, shown
    // while the keyboard moves the focus.
    QStyleOptionFocusRect option;
    option.initFrom(this);
    QPainter painter(this);
    // The style comes from the top-level window rather than the label, since a style set on a
    // window does not pass to its children. initFrom fills in the focus state the style uses to
    // decide whether to draw.
    window()->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
