#include "graphics/formAttention.h"

#include "graphics/shapedForm.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

constexpr const char* kDialogProperty = "readAsDialog";

QAccessibleInterface* describeDialogForm(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType() || !object->property(kDialogProperty).toBool())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
}

// The window that had the keyboard before a form took it.
QPointer<QWidget>& keyboardBefore()
{
    static QPointer<QWidget> before;
    return before;
}

} // namespace

void describeForm(ShapedForm& form, const QString& name, const QString& text)
{
    static const bool installed = [] {
        QAccessible::installFactory(describeDialogForm);
        return true;
    }();
    Q_UNUSED(installed);
    QWidget* window = form.window();
    if (!window) return;
    window->setProperty(kDialogProperty, true);
    window->setAccessibleName(name);
    window->setAccessibleDescription(text);
    // A description made before this one is dropped, so the next one asked for is the dialog's.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(window);
        made && made->role() != QAccessible::Dialog)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void takeKeyboard(ShapedForm& form)
{
    QWidget* window = form.window();
    // A layer surface's window stands in for it unseen; the surface takes the keyboard itself.
    if (!window || !window->isVisible()) return;
    if (QWidget* active = QApplication::activeWindow(); active && active != window)
        keyboardBefore() = active;
    // Forms take no focus of their own accord; this one is given it, so a screen reader hears
    // the form take the focus once its window is active.
    window->setFocus(Qt::ActiveWindowFocusReason);
    window->activateWindow();
}

void returnKeyboard(ShapedForm& form)
{
    QWidget* before = keyboardBefore();
    keyboardBefore() = nullptr;
    QWidget* window = form.window();
    if (!before || !before->isVisible() || !window) return;
    // Only when the form still has it: a click elsewhere meanwhile has already moved it on.
    if (QApplication::activeWindow() == window || !QApplication::activeWindow())
        before->activateWindow();
}
