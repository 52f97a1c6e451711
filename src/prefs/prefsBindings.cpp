// The binding table of the preferences window and the walks over it: loading, Save's copy into
// the settings, the change wiring, and the naming of each control by its caption. The combo boxes'
// item lists are here too.

#include "prefs/planetPrefs.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "prefs/oneLineText.h"
#include "prefs/prefsAccessibility.h"
#include "prefs/prefsControls.h"
#include "prefs/storedPreferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStringList>

namespace {

using Handler = void (planetPrefs::*)();

// Builds a row with no caption, no spoken name and both flags clear. It keeps the address of the
// global, not its value, so Save later writes straight into that variable.
PrefsBinding bind(BindingKind kind, QWidget* control, QString& global, Handler handler)
{
    PrefsBinding row;
    row.kind = kind;
    row.control = control;
    row.global = &global;
    row.handler = handler;
    return row;
}

PrefsBinding check(QCheckBox* box, QString& global, Handler handler)
{
    return bind(BindingKind::Check, box, global, handler);
}

PrefsBinding list(QComboBox* list, QString& global, Handler handler)
{
    return bind(BindingKind::List, list, global, handler);
}

PrefsBinding slider(QSlider* slider, QString& global, Handler handler)
{
    return bind(BindingKind::Slider, slider, global, handler);
}

PrefsBinding text(QLineEdit* box, QString& global, Handler handler)
{
    // Each walk casts the control to the class its kind names, so a row's kind must match the real
    // class of its control; these typed wrappers keep the two together.
    return bind(BindingKind::Text, box, global, handler);
}

// A step has no control, global or handler. The naming, Save and wiring walks skip it; only
// loading runs it, at its place in the order.
PrefsBinding step(std::function<void()> what)
{
    PrefsBinding row;
    row.kind = BindingKind::Step;
    row.step = std::move(what);
    return row;
}

// A row whose control has this label beside it.
PrefsBinding captioned(PrefsBinding row, const char* caption)
{
    row.caption = caption;
    return row;
}

// A row whose control has no caption of its own: a screen reader calls it this.
PrefsBinding called(PrefsBinding row, const char* name)
{
    row.spokenName = name;
    return row;
}

} // namespace

// Loading looks rows up by the index the stored-preference walk passes. So this table must match
// storedPreferences() at every index in count, kind and global, and the assertions below check all
// three. A new setting goes in at the same place in both lists.
void planetPrefs::bindControls()
{
    using P = planetPrefs;
    // Row for row the stored preferences, in the order loading shows them: each change handler
    // runs before the next row is shown, and the later rows rely on what the earlier handlers did.
    // clang-format off
    mBindings = {
        captioned(check(generalPanel.chkGaugeFunctions, gblGaugeFunctions, &P::chkGaugeFunctions_Click), "lblGeneral(6)"),
        captioned(check(generalPanel.chkGenStartup, gblStartup, &P::chkGenStartup_Click), "lblGeneral(11)"),
        captioned(slider(configPanel.sliGaugeSize, gblGaugeSize, &P::sliGaugeSize_Change), "lblConfiguration(1)"),
        captioned(list(configPanel.cmbScrollWheelDirection, gblScrollWheelDirection, &P::cmbScrollWheelDirection_Click),
                  "lblConfiguration(3)"),
        check(configPanel.chkEnableTooltips, gblEnableTooltips, &P::chkEnableTooltips_Click),
        check(configPanel.chkEnableBalloonTooltips, gblEnableBalloonTooltips, &P::chkEnableBalloonTooltips_Click),
        check(configPanel.chkShowTaskbar, gblShowTaskbar, &P::chkShowTaskbar_Click),
        captioned(check(soundsPanel.chkEnableSounds, gblEnableSounds, &P::chkEnableSounds_Click), "lblDebug(3)"),
        captioned(list(developmentPanel.cmbDebug, gblDebug, &P::cmbDebug_Click), "lblDebug(0)"),
        captioned(text(developmentPanel.txtDblClickCommand, gblDblClickCommand, &P::textBox_Change), "lblDebug(1)"),
        captioned(text(developmentPanel.txtOpenFile, gblOpenFile, &P::textBox_Change), "lblDebug(4)"),
        captioned(text(developmentPanel.txtDefaultEditor, gblDefaultEditor, &P::textBox_Change), "lblDebug(7)"),
        step([this] { showStoredFont(); }),
        captioned(text(fontsPanel.txtPrefsFont, gblPrefsFont, &P::textBox_Change), "lblFontsTab(2)"),
        // Shown only: the font dialog is what changes it.
        captioned(text(fontsPanel.txtPrefsFontSize, gblPrefsFontSize, nullptr), "lblFontsTab(3)"),
        captioned(list(positionPanel.cmbAspectHidden, gblAspectHidden, &P::cmbAspectHidden_Click), "lblPosition(3)"),
        captioned(list(positionPanel.cmbWidgetPosition, gblWidgetPosition, &P::cmbWidgetPosition_Click), "lblPosition(8)"),
        step([this] { samplePosition(); }),
        captioned(list(positionPanel.cmbWidgetLandscape, gblWidgetLandscape, &P::cmbWidgetLandscape_Click), "lblPosition(13)"),
        captioned(list(positionPanel.cmbWidgetPortrait, gblWidgetPortrait, &P::cmbWidgetPortrait_Click), "lblPosition(11)"),
        captioned(text(positionPanel.txtLandscapeHoffset, gblLandscapeHoffset, &P::textBox_Change), "lblPosition(14)"),
        captioned(text(positionPanel.txtLandscapeVoffset, gblLandscapeYoffset, &P::textBox_Change), "lblPosition(15)"),
        captioned(text(positionPanel.txtPortraitHoffset, gblPortraitHoffset, &P::textBox_Change), "lblPosition(16)"),
        captioned(text(positionPanel.txtPortraitYoffset, gblPortraitYoffset, &P::textBox_Change), "lblPosition(17)"),
        captioned(list(windowPanel.cmbWindowLevel, gblWindowLevel, &P::cmbWindowLevel_Click), "lblWindowLevel(0)"),
        check(windowPanel.chkIgnoreMouse, gblIgnoreMouse, &P::chkIgnoreMouse_Click),
        check(positionPanel.chkPreventDragging, gblPreventDragging, &P::chkPreventDragging_Click),
        captioned(slider(windowPanel.sliOpacity, gblOpacity, &P::sliOpacity_Change), "lblOpacityLabel"),
        captioned(check(windowPanel.chkWidgetHidden, gblWidgetHidden, &P::chkWidgetHidden_Click), "lblWindowLevel(2)"),
        called(list(windowPanel.cmbHidingTime, gblHidingTime, &P::cmbHidingTime_Click), "Hiding time"),
    };
    // clang-format on
    Q_ASSERT(mBindings.size() == storedPreferences().size());
    for (std::size_t i = 0; i < mBindings.size(); ++i) {
        Q_ASSERT(mBindings[i].kind == storedPreferences()[i].kind);
        Q_ASSERT(mBindings[i].global == storedPreferences()[i].global);
    }
}

void planetPrefs::nameBoundControls()
{
    // Gives each control a buddy label and a name for screen readers, taken from the label beside
    // it or from the row's spoken name.
    for (const PrefsBinding& row : mBindings) {
        if (row.kind == BindingKind::Step) continue;
        // A spoken name counts only when the row has no caption: when the caption's label is
        // found, its text replaces the name.
        QString name = row.spokenName ? QString::fromUtf8(row.spokenName) : QString();
        if (row.caption) {
            auto* caption = findChild<QLabel*>(QString::fromLatin1(row.caption));
            // If the caption's label is not found, the row gets no buddy and no name at all, even
            // when it has a spoken name.
            if (!caption) continue;
            caption->setBuddy(row.control);
            name = spokenCaption(caption->text());
        }
        // A check box is read by its own text; the caption beside it is its buddy only.
        if (row.kind == BindingKind::Check || name.isEmpty()) continue;
        // A slider's name gets its unit added: a caption reading Size with unit px becomes "Size
        // (px)". An empty unit adds nothing.
        if (row.kind == BindingKind::Slider) {
            const QString unit = valueUnit(static_cast<QSlider*>(row.control));
            if (!unit.isEmpty()) name += QStringLiteral(" (") + unit + QLatin1Char(')');
        }
        row.control->setAccessibleName(name);
    }
}

// For each list of choices, finds the List row bound to the same global, compared by address. If
// several rows match, the last one wins. Choices that no bound list shows are skipped.
void planetPrefs::populatePrefsComboBoxes()
{
    for (const ListChoices& choices : listChoices()) {
        QComboBox* list = nullptr;
        for (const PrefsBinding& row : mBindings)
            if (row.kind == BindingKind::List && row.global == choices.global)
                list = static_cast<QComboBox*>(row.control);
        if (!list) continue;
        const QStringList& items = choices.items;
        // Filling a list selects nothing, and no handler runs; the loading that follows selects
        // the stored item.
        const QSignalBlocker quiet(list);
        list->clear();
        // Each item is added in its own attempt, so a failing item is reported and the rest are
        // still added.
        for (qsizetype i = 0; i < items.size(); ++i) {
            attempt(kPrefsUnit.site("populatePrefsComboBoxes"), [&] {
                // At the top, items are taken from the end: for a, b, c it inserts c, then b above
                // it, then a. The list ends as a, b, c, the same order as appending.
                if (choices.insertedAtTop) list->insertItem(0, items[items.size() - 1 - i]);
                else list->addItem(items[i]);
            });
        }
        // An index of -1 leaves nothing selected. A stored "-1" is also a value setListIndex
        // accepts.
        list->setCurrentIndex(-1);
    }
}

// The flags are cleared first, so a change from an earlier session cannot make Save overwrite a
// value this load refuses.
void planetPrefs::adjustPrefsControls()
{
    // Each stored value shown in its control, whose change handler runs as the control changes.
    for (PrefsBinding& row : mBindings) row.changedByUser = false;
    // This must be set before the walk and cleared after it. Each setter fires the control's
    // change signal: noteChange then ignores it, but the row's handler still runs, which the later
    // rows depend on.
    mLoadingControls = true;
    const std::vector<bool> refused =
        walkStoredPreferences([this](std::size_t i, const QString& value) {
            PrefsBinding& row = mBindings[i];
            switch (row.kind) {
            // The setters throw for a value their control cannot show: a check value of 3, a list
            // index past the last item, or a slider value outside its range. The walk returns a
            // flag for each such row.
            case BindingKind::Check:
                setCheckValue(static_cast<QCheckBox*>(row.control), value);
                break;
            case BindingKind::List:
                setListIndex(static_cast<QComboBox*>(row.control), value);
                break;
            case BindingKind::Slider:
                setSliderValue(static_cast<QSlider*>(row.control), value);
                break;
            case BindingKind::Text: static_cast<QLineEdit*>(row.control)->setText(value); break;
            case BindingKind::Step: row.step(); break;
            }
        });
    mLoadingControls = false;
    // The refusals are copied only after the whole walk, one per row by index.
    for (std::size_t i = 0; i < mBindings.size(); ++i) mBindings[i].refused = refused[i];
}

// Writes every control's current state back into its global as text. A check box gives "0", "1" or
// "2"; a list with its third item chosen gives "2", and with nothing chosen "-1"; a slider gives
// its value; a text box gives its text.
void planetPrefs::copyControlsToSettings()
{
    for (const PrefsBinding& row : mBindings) {
        // A value no control can show (a window level of 7, a size of 300) is the user's own,
        // from the file: the control's empty or design state must not be written over it.
        if (row.refused && !row.changedByUser) continue;
        switch (row.kind) {
        case BindingKind::Check:
            *row.global = checkValue(static_cast<QCheckBox*>(row.control));
            break;
        case BindingKind::List:
            *row.global = QString::number(static_cast<QComboBox*>(row.control)->currentIndex());
            break;
        case BindingKind::Slider:
            *row.global = QString::number(static_cast<QSlider*>(row.control)->value());
            break;
        case BindingKind::Text: *row.global = static_cast<QLineEdit*>(row.control)->text(); break;
        case BindingKind::Step: break;
        }
    }
}

// True when any row bound to this global, matched by address, has been changed by the user since
// the last load.
bool planetPrefs::changedInWindow(const QString* global) const
{
    for (const PrefsBinding& row : mBindings)
        if (row.global == global && row.changedByUser) return true;
    return false;
}

// Each control gets two connections: first the change note, then its handler. Qt calls slots in
// the order they were connected, so changedByUser is already set when the handler runs. Running
// this twice would connect everything twice.
void planetPrefs::connectBindings()
{
    for (std::size_t i = 0; i < mBindings.size(); ++i) {
        PrefsBinding& row = mBindings[i];
        if (row.kind == BindingKind::Step) continue;
        // Any change outside loading is the user's, made on this control or through another.
        auto noteChange = [this, i] {
            if (!mLoadingControls) mBindings[i].changedByUser = true;
        };
        switch (row.kind) {
        case BindingKind::Check:
            connect(static_cast<QCheckBox*>(row.control), &QCheckBox::stateChanged, this,
                    noteChange);
            break;
        case BindingKind::List:
            connect(static_cast<QComboBox*>(row.control), &QComboBox::currentIndexChanged, this,
                    noteChange);
            break;
        case BindingKind::Slider:
            connect(static_cast<QSlider*>(row.control), &QSlider::valueChanged, this, noteChange);
            break;
        case BindingKind::Text:
            connect(static_cast<QLineEdit*>(row.control), &QLineEdit::textChanged, this,
                    noteChange);
            // Text boxes get a OneLineValidator owned by the box itself.
            static_cast<QLineEdit*>(row.control)->setValidator(new OneLineValidator(row.control));
            break;
        case BindingKind::Step: break;
        }
        // A row with no handler, such as the font size box, only records changes.
        if (!row.handler) continue;
        switch (row.kind) {
        case BindingKind::Check:
            connect(static_cast<QCheckBox*>(row.control), &QCheckBox::stateChanged, this,
                    row.handler);
            break;
        case BindingKind::List:
            connect(static_cast<QComboBox*>(row.control), &QComboBox::currentIndexChanged, this,
                    row.handler);
            break;
        case BindingKind::Slider:
            connect(static_cast<QSlider*>(row.control), &QSlider::valueChanged, this, row.handler);
            break;
        case BindingKind::Text:
            connect(static_cast<QLineEdit*>(row.control), &QLineEdit::textChanged, this,
                    row.handler);
            break;
        case BindingKind::Step: break;
        }
    }
}
