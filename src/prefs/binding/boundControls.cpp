#include "prefs/binding/boundControls.h"

#include "prefs/window/planetPrefs.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "prefs/binding/storedPreferences.h"
#include "prefs/controls/prefsControls.h"
#include "prefs/rules/oneLineText.h"
#include "prefs/window/prefsAccessibility.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStringList>

namespace {

// Whether a control is of the kind its row says, so that the walks below may take it as one.
bool isOfKind(const QWidget* control, BindingKind kind)
{
    switch (kind) {
    case BindingKind::Check: return qobject_cast<const QCheckBox*>(control);
    case BindingKind::List: return qobject_cast<const QComboBox*>(control);
    case BindingKind::Slider: return qobject_cast<const QSlider*>(control);
    case BindingKind::Text: return qobject_cast<const QLineEdit*>(control);
    case BindingKind::Step: return !control;
    }
    return false;
}

// The new check state, list index or slider value of a bound control.
int valueOf(const QWidget* control, BindingKind kind)
{
    switch (kind) {
    case BindingKind::Check: return static_cast<const QCheckBox*>(control)->checkState();
    case BindingKind::List: return static_cast<const QComboBox*>(control)->currentIndex();
    case BindingKind::Slider: return static_cast<const QSlider*>(control)->value();
    case BindingKind::Text:
    case BindingKind::Step: break;
    }
    return 0;
}

} // namespace

void BoundControls::bind(const QWidget& window)
{
    mRows.clear();
    for (const StoredPreference& row : storedPreferences()) {
        PrefsBinding binding;
        binding.row = &row;
        if (row.control)
            binding.control = window.findChild<QWidget*>(QString::fromLatin1(row.control));
        Q_ASSERT_X(isOfKind(binding.control, row.kind), "BoundControls::bind", row.control);
        mRows.push_back(binding);
    }
}

void BoundControls::nameControls(const QWidget& window) const
{
    for (const PrefsBinding& binding : mRows) {
        const StoredPreference& row = *binding.row;
        if (row.kind == BindingKind::Step) continue;
        QString name = row.spokenName ? QString::fromUtf8(row.spokenName) : QString();
        if (row.caption) {
            auto* caption = window.findChild<QLabel*>(QString::fromLatin1(row.caption));
            if (!caption) continue;
            caption->setBuddy(binding.control);
            name = spokenCaption(caption->text());
        }
        // A check box is read by its own text; the caption beside it is its buddy only.
        if (row.kind == BindingKind::Check || name.isEmpty()) continue;
        if (row.kind == BindingKind::Slider) {
            const QString unit = valueUnit(static_cast<QSlider*>(binding.control));
            if (!unit.isEmpty()) name += QStringLiteral(" (") + unit + QLatin1Char(')');
        }
        binding.control->setAccessibleName(name);
    }
}

void BoundControls::fillLists() const
{
    for (const PrefsBinding& binding : mRows) {
        const StoredPreference& row = *binding.row;
        if (row.kind != BindingKind::List) continue;
        auto* list = static_cast<QComboBox*>(binding.control);
        const QStringList& items = row.items;
        // Filling a list selects nothing, and no handler runs; the loading that follows selects
        // the stored item.
        const QSignalBlocker quiet(list);
        list->clear();
        for (qsizetype i = 0; i < items.size(); ++i) {
            attempt(kPrefsUnit.site("populatePrefsComboBoxes"), [&] {
                if (row.insertedAtTop) list->insertItem(0, items[items.size() - 1 - i]);
                else list->addItem(items[i]);
            });
        }
        list->setCurrentIndex(-1);
    }
}

void BoundControls::load(planetPrefs& window)
{
    for (PrefsBinding& binding : mRows) binding.changedByUser = false;
    mLoading = true;
    // The walk goes down the same table the bindings were made from, row for row.
    const std::vector<bool> refused =
        walkStoredPreferences([this, &window](std::size_t i, const QString& value) {
            const PrefsBinding& binding = mRows[i];
            QWidget* control = binding.control;
            switch (binding.row->kind) {
            case BindingKind::Check: setCheckValue(static_cast<QCheckBox*>(control), value); break;
            case BindingKind::List: setListIndex(static_cast<QComboBox*>(control), value); break;
            case BindingKind::Slider: setSliderValue(static_cast<QSlider*>(control), value); break;
            case BindingKind::Text: static_cast<QLineEdit*>(control)->setText(value); break;
            case BindingKind::Step:
                if (binding.row->handler) (window.*binding.row->handler)();
                break;
            }
        });
    mLoading = false;
    for (std::size_t i = 0; i < mRows.size(); ++i) mRows[i].refused = refused[i];
}

void BoundControls::copyToSettings() const
{
    for (const PrefsBinding& binding : mRows) {
        // A value no control can show (a window level of 7, a size of 300) is the user's own,
        // from the file: the control's empty or design state must not be written over it.
        if (binding.refused && !binding.changedByUser) continue;
        QWidget* control = binding.control;
        QString* global = binding.row->global;
        switch (binding.row->kind) {
        case BindingKind::Check: *global = checkValue(static_cast<QCheckBox*>(control)); break;
        case BindingKind::List:
        case BindingKind::Slider:
            *global = QString::number(valueOf(control, binding.row->kind));
            break;
        case BindingKind::Text: *global = static_cast<QLineEdit*>(control)->text(); break;
        case BindingKind::Step: break;
        }
    }
}

bool BoundControls::changedInWindow(const QString* global) const
{
    for (const PrefsBinding& binding : mRows)
        if (binding.row->global == global && binding.changedByUser) return true;
    return false;
}

namespace {

// Connects the change signal of a bound control, whatever its kind, to a slot of the window.
template <class Slot>
void onChange(const PrefsBinding& binding, planetPrefs* window, Slot slot)
{
    QWidget* control = binding.control;
    switch (binding.row->kind) {
    case BindingKind::Check:
        QObject::connect(static_cast<QCheckBox*>(control), &QCheckBox::stateChanged, window, slot);
        break;
    case BindingKind::List:
        QObject::connect(static_cast<QComboBox*>(control), &QComboBox::currentIndexChanged, window,
                         slot);
        break;
    case BindingKind::Slider:
        QObject::connect(static_cast<QSlider*>(control), &QSlider::valueChanged, window, slot);
        break;
    case BindingKind::Text:
        QObject::connect(static_cast<QLineEdit*>(control), &QLineEdit::textChanged, window, slot);
        break;
    case BindingKind::Step: break;
    }
}

} // namespace

void BoundControls::connectChanges(planetPrefs& window)
{
    for (std::size_t i = 0; i < mRows.size(); ++i) {
        const PrefsBinding& binding = mRows[i];
        const StoredPreference& row = *binding.row;
        if (row.kind == BindingKind::Step) continue;
        // Any change outside loading is the user's, made on this control or through another.
        onChange(binding, &window, [this, i] {
            if (!mLoading) mRows[i].changedByUser = true;
        });
        if (row.kind == BindingKind::Text)
            static_cast<QLineEdit*>(binding.control)
                ->setValidator(new OneLineValidator(binding.control));
        if (row.handler) {
            onChange(binding, &window, row.handler);
        } else if (row.effect) {
            // A control that does nothing in the window beyond making Save available needs no
            // handler of its own: its effect runs with the control's new value.
            onChange(binding, &window, [&window, control = binding.control, row = &row] {
                row->effect(valueOf(control, row->kind));
                window.enableSave();
            });
        }
    }
}
