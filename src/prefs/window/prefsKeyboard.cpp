// The preferences window without a mouse: the tab bar as a row of tabs, Ctrl+Tab and
// Ctrl+Page Down through the panels, Escape and Enter as a dialog has them, and a Tab order that
// follows the screen.

#include "prefs/window/planetPrefs.h"
#include "prefs/window/prefsBuildSteps.h"
#include "prefs/window/prefsTabButton.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace {

// The toolkit shows the focus ring only once the Tab key itself has moved the focus; a move by
// any other key of the window's shows it as well.
void showsKeyboardFocus(QWidget* window, Qt::FocusReason reason)
{
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
        window->setAttribute(Qt::WA_KeyboardFocusChange);
}

// The focus along the tab bar from this tab, round at the ends; nothing is chosen.
void moveAlongTabBar(planetPrefs& window, const PrefsTabButton* from, PrefsTabButton::Move move)
{
    const auto& tabs = window.tabs;
    const auto count = qsizetype(tabs.size());
    qsizetype at = 0;
    while (at < count && tabs[std::size_t(at)].button != from) ++at;
    switch (move) {
    case PrefsTabButton::Move::Previous: at = (at + count - 1) % count; break;
    case PrefsTabButton::Move::Next: at = (at + 1) % count; break;
    case PrefsTabButton::Move::First: at = 0; break;
    case PrefsTabButton::Move::Last: at = count - 1; break;
    }
    showsKeyboardFocus(&window, Qt::TabFocusReason);
    tabs[std::size_t(at)].button->setFocus(Qt::TabFocusReason);
}

// The focus on the first control of the tab's panel that takes it, else on the tab.
void focusFirstControl(planetPrefs& window, const PrefsTab& tab, Qt::FocusReason reason)
{
    showsKeyboardFocus(&window, reason);
    for (QWidget* control = window.nextInFocusChain(); control != &window;
         control = control->nextInFocusChain()) {
        if (!(control->focusPolicy() & Qt::TabFocus) || !tab.panel->isAncestorOf(control)) continue;
        if (!control->isEnabled() || !control->isVisibleTo(&window)) continue;
        control->setFocus(reason);
        return;
    }
    tab.button->setFocus(reason);
}

// The tab whose panel is shown; none before the first is.
const PrefsTab* shownTab(const planetPrefs& window)
{
    for (const PrefsTab& tab : window.tabs)
        if (tab.button->isSelected()) return &tab;
    return nullptr;
}

// The panel after (1) or before (-1) the one shown, in the tab bar's order, round at the ends.
void stepPanel(planetPrefs& window, int step)
{
    const auto& tabs = window.tabs;
    const PrefsTab* shown = shownTab(window);
    const auto count = qsizetype(tabs.size());
    const qsizetype at = shown ? shown - tabs.data() : 0;
    window.chooseTab(tabs[std::size_t((at + step % count + count) % count)], Qt::TabFocusReason);
}

// Shift+F10 and the Menu key: the menu the right mouse button opens, at the focused control. A
// text box opens its own edit menu, as a right click on it does; on every other control the
// window's menu opens. (The X11 platform sends the Menu key to the focused control as a request
// for its menu first; the controls that have none pass it to the window, whose menu opens then,
// and a list, which keeps it, passes the key itself on to here.)
void openMenuFromKeyboard(planetPrefs& window)
{
    QWidget* focused = window.focusWidget() ? window.focusWidget() : &window;
    const QPoint at = focused == &window ? QPoint(0, 0) : focused->rect().center();
    if (qobject_cast<QLineEdit*>(focused) &&
        focused->contextMenuPolicy() == Qt::DefaultContextMenu) {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, focused->mapToGlobal(at),
                                  Qt::NoModifier);
        QCoreApplication::sendEvent(focused, &request);
        return;
    }
    window.menu.prefsMnuPopmenu->popup(focused->mapToGlobal(at));
}

} // namespace

void connectKeyboard(planetPrefs& window)
{
    auto* next = new QShortcut(&window);
    next->setKeys(
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)});
    QObject::connect(next, &QShortcut::activated, &window, [&window] { stepPanel(window, 1); });
    auto* previous = new QShortcut(&window);
    // A window system sends Shift+Tab as Backtab; the toolkit tries both spellings.
    previous->setKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                       QKeySequence(Qt::CTRL | Qt::Key_PageUp)});
    QObject::connect(previous, &QShortcut::activated, &window,
                     [&window] { stepPanel(window, -1); });

    for (const PrefsTab& tab : window.tabs) {
        const PrefsTab* row = &tab;
        QObject::connect(tab.button, &PrefsTabButton::chosen, &window,
                         [&window, row] { window.chooseTab(*row, Qt::TabFocusReason); });
        QObject::connect(tab.button, &PrefsTabButton::moveRequested, &window,
                         [&window, row](PrefsTabButton::Move move) {
                             moveAlongTabBar(window, row->button, move);
                         });
    }
}

void orderKeyboardFocus(planetPrefs& window)
{
    // The tab bar, Help, the shown panel's controls top to bottom, then Save and Close. Hidden
    // panels and the tabs not selected are passed over by the Tab key.
    QList<QWidget*> order;
    for (const PrefsTab& tab : window.tabs) order << tab.button;
    order << window.btnHelp;
    const auto& tabs = window.tabs;
    const auto inPanel = [&tabs](const QWidget* control) {
        return std::any_of(tabs.begin(), tabs.end(), [control](const PrefsTab& tab) {
            return tab.panel->isAncestorOf(control);
        });
    };
    // The panels' controls are made in the order they stand, top to bottom and left to right.
    for (QWidget* control = window.nextInFocusChain(); control != &window;
         control = control->nextInFocusChain())
        if ((control->focusPolicy() & Qt::TabFocus) && inPanel(control)) order << control;
    order << window.chkEnableResizing << window.btnSave << window.btnCancel;
    for (qsizetype i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
}

bool planetPrefs::focusNextPrevChild(bool next)
{
    // The toolkit's own walk, passing over the tabs not selected: the tab bar is one stop, as
    // a row of tabs is.
    QWidget* const from = focusWidget() ? focusWidget() : this;
    QWidget* at = from;
    do {
        at = next ? at->nextInFocusChain() : at->previousInFocusChain();
        if (at == this || !(at->focusPolicy() & Qt::TabFocus) || !at->isEnabled() ||
            !at->isVisibleTo(this) || at->window() != this)
            continue;
        if (const auto* tab = qobject_cast<PrefsTabButton*>(at); tab && !tab->isSelected())
            continue;
        at->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    } while (at != from);
    return false;
}

void planetPrefs::chooseTab(const PrefsTab& tab, Qt::FocusReason reason)
{
    picButtonMouseUpEvent(tab);
    if (tab.button->isSelected()) focusFirstControl(*this, tab, reason);
}

void planetPrefs::keyPressEvent(QKeyEvent* event)
{
    // Keys the focused control has no use for come here, as they come to a dialog.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        btnCancel_Click();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        modifiers == Qt::NoModifier) {
        // A focused button is pressed by Enter as by Space; anywhere else Enter saves.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget());
            button && button->isVisibleTo(this) && button->isEnabled()) {
            button->click();
        } else if (btnSave->isEnabled() && btnSave->isVisibleTo(this)) {
            btnSave->click();
        }
        return;
    }
    if ((event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
        (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        openMenuFromKeyboard(*this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void planetPrefs::contextMenuEvent(QContextMenuEvent* event)
{
    // The mouse's menu opens on the press (mousePressEvent); this is the keyboard's, which the
    // focused control passes on when it has no menu of its own.
    if (event->reason() != QContextMenuEvent::Keyboard) {
        event->ignore();
        return;
    }
    menu.prefsMnuPopmenu->popup(event->globalPos());
}
