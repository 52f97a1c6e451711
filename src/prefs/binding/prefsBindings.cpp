// The preferences window's walks over the settings table (storedPreferences.h): binding each row
// to its control by name, loading, Save's copy into the settings, the change wiring, the lists'
// items and the naming of each control by its caption.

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

} // namespace

void planetPrefs::bindControls()
{
    // Row for row the settings table, each control found by the name its row gives it.
    mBindings.clear();
    for (const StoredPreference& row : storedPreferences()) {
        PrefsBinding binding;
        binding.row = &row;
        if (row.control) binding.control = findChild<QWidget*>(QString::fromLatin1(row.control));
        Q_ASSERT_X(isOfKind(binding.control, row.kind), "bindControls", row.control);
        mBindings.push_back(binding);
    }
}

void planetPrefs::nameBoundControls()
{
    for (const PrefsBinding& binding : mBindings) {
        const StoredPreference& row = *binding.row;
        if (row.kind == BindingKind::Step) continue;
        QString name = row.spokenName ? QString::fromUtf8(row.spokenName) : QString();
        if (row.caption) {
            auto* caption = findChild<QLabel*>(QString::fromLatin1(row.caption));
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

void planetPrefs::populatePrefsComboBoxes()
{
    for (const PrefsBinding& binding : mBindings) {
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

void planetPrefs::adjustPrefsControls()
{
    // Each stored value shown in its control, whose change handler runs as the control changes.
    for (PrefsBinding& binding : mBindings) binding.changedByUser = false;
    mLoadingControls = true;
    // The walk goes down the same table the bindings were made from, row for row.
    const std::vector<bool> refused =
        walkStoredPreferences([this](std::size_t i, const QString& value) {
            const PrefsBinding& binding = mBindings[i];
            QWidget* control = binding.control;
            switch (binding.row->kind) {
            case BindingKind::Check: setCheckValue(static_cast<QCheckBox*>(control), value); break;
            case BindingKind::List: setListIndex(static_cast<QComboBox*>(control), value); break;
            case BindingKind::Slider: setSliderValue(static_cast<QSlider*>(control), value); break;
            case BindingKind::Text: static_cast<QLineEdit*>(control)->setText(value); break;
            case BindingKind::Step:
                if (binding.row->handler) (this->*binding.row->handler)();
                break;
            }
        });
    mLoadingControls = false;
    for (std::size_t i = 0; i < mBindings.size(); ++i) mBindings[i].refused = refused[i];
}

void planetPrefs::copyControlsToSettings()
{
    for (const PrefsBinding& binding : mBindings) {
        // A value no control can show (a window level of 7, a size of 300) is the user's own,
        // from the file: the control's empty or design state must not be written over it.
        if (binding.refused && !binding.changedByUser) continue;
        QWidget* control = binding.control;
        QString* global = binding.row->global;
        switch (binding.row->kind) {
        case BindingKind::Check: *global = checkValue(static_cast<QCheckBox*>(control)); break;
        case BindingKind::List:
            *global = QString::number(static_cast<QComboBox*>(control)->currentIndex());
            break;
        case BindingKind::Slider:
            *global = QString::number(static_cast<QSlider*>(control)->value());
            break;
        case BindingKind::Text: *global = static_cast<QLineEdit*>(control)->text(); break;
        case BindingKind::Step: break;
        }
    }
}

bool planetPrefs::changedInWindow(const QString* global) const
{
    for (const PrefsBinding& binding : mBindings)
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

void planetPrefs::connectBindings()
{
    for (std::size_t i = 0; i < mBindings.size(); ++i) {
        const PrefsBinding& binding = mBindings[i];
        const StoredPreference& row = *binding.row;
        if (row.kind == BindingKind::Step) continue;
        // Any change outside loading is the user's, made on this control or through another.
        onChange(binding, this, [this, i] {
            if (!mLoadingControls) mBindings[i].changedByUser = true;
        });
        if (row.kind == BindingKind::Text)
            static_cast<QLineEdit*>(binding.control)
                ->setValidator(new OneLineValidator(binding.control));
        if (row.handler) onChange(binding, this, row.handler);
    }
}
