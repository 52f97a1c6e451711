// The binding table of the preferences window and the three walks over it: loading, Save's
// copy into the settings, and the change wiring. The combo boxes' item lists are here too.

#include "prefs/planetPrefs.h"

#include "core/errorReport.h"
#include "core/globals.h"

#include <QStringList>

void planetPrefs::bindControls()
{
    using K = BindingKind;
    auto text = [](QLineEdit* box, QString& global, void (planetPrefs::*handler)()) {
        return PrefsBinding{K::Text, box, &global, handler, {}};
    };
    // In the order loading shows them: each change handler runs before the next row is shown,
    // and the later rows rely on what the earlier handlers did.
    // clang-format off
    mBindings = {
        {K::Check, chkGaugeFunctions, &gblGaugeFunctions, &planetPrefs::chkGaugeFunctions_Click, {}},
        {K::Check, chkGenStartup, &gblStartup, &planetPrefs::chkGenStartup_Click, {}},
        {K::Slider, sliGaugeSize, &gblGaugeSize, &planetPrefs::sliGaugeSize_Change, {}},
        {K::List, cmbScrollWheelDirection, &gblScrollWheelDirection, &planetPrefs::cmbScrollWheelDirection_Click, {}},
        {K::Check, chkEnableTooltips, &gblEnableTooltips, &planetPrefs::chkEnableTooltips_Click, {}},
        {K::Check, chkEnableBalloonTooltips, &gblEnableBalloonTooltips, &planetPrefs::chkEnableBalloonTooltips_Click, {}},
        {K::Check, chkShowTaskbar, &gblShowTaskbar, &planetPrefs::chkShowTaskbar_Click, {}},
        {K::Check, chkEnableSounds, &gblEnableSounds, &planetPrefs::chkEnableSounds_Click, {}},
        {K::List, cmbDebug, &gblDebug, &planetPrefs::cmbDebug_Click, {}},
        text(txtDblClickCommand, gblDblClickCommand, &planetPrefs::textBox_Change),
        text(txtOpenFile, gblOpenFile, &planetPrefs::textBox_Change),
        text(txtDefaultEditor, gblDefaultEditor, &planetPrefs::textBox_Change),
        {K::Step, nullptr, nullptr, nullptr, [this] { showStoredFont(); }},
        text(txtPrefsFont, gblPrefsFont, &planetPrefs::textBox_Change),
        // Shown only: the font dialog is what changes it.
        text(txtPrefsFontSize, gblPrefsFontSize, nullptr),
        {K::List, cmbAspectHidden, &gblAspectHidden, &planetPrefs::cmbAspectHidden_Click, {}},
        {K::List, cmbWidgetPosition, &gblWidgetPosition, &planetPrefs::cmbWidgetPosition_Click, {}},
        {K::Step, nullptr, nullptr, nullptr, [this] { samplePosition(); }},
        {K::List, cmbWidgetLandscape, &gblWidgetLandscape, &planetPrefs::cmbWidgetLandscape_Click, {}},
        {K::List, cmbWidgetPortrait, &gblWidgetPortrait, &planetPrefs::cmbWidgetPortrait_Click, {}},
        text(txtLandscapeHoffset, gblLandscapeHoffset, &planetPrefs::textBox_Change),
        text(txtLandscapeVoffset, gblLandscapeYoffset, &planetPrefs::textBox_Change),
        text(txtPortraitHoffset, gblPortraitHoffset, &planetPrefs::textBox_Change),
        text(txtPortraitYoffset, gblPortraitYoffset, &planetPrefs::textBox_Change),
        {K::List, cmbWindowLevel, &gblWindowLevel, &planetPrefs::cmbWindowLevel_Click, {}},
        {K::Check, chkIgnoreMouse, &gblIgnoreMouse, &planetPrefs::chkIgnoreMouse_Click, {}},
        {K::Check, chkPreventDragging, &gblPreventDragging, &planetPrefs::chkPreventDragging_Click, {}},
        {K::Slider, sliOpacity, &gblOpacity, &planetPrefs::sliOpacity_Change, {}},
        {K::Check, chkWidgetHidden, &gblWidgetHidden, &planetPrefs::chkWidgetHidden_Click, {}},
        {K::List, cmbHidingTime, &gblHidingTime, &planetPrefs::cmbHidingTime_Click, {}},
    };
    // clang-format on
}

void planetPrefs::populatePrefsComboBoxes()
{
    struct ListItems {
        QComboBox* list;
        QStringList items;  // as the list shows them, index 0 first
        bool insertedAtTop; // added last item first, each at the top of the list
    };
    // clang-format off
    const ListItems lists[] = {
        {cmbScrollWheelDirection, {"up", "down"}, false},
        {cmbAspectHidden, {"none", "portrait", "landscape"}, false},
        {cmbWidgetPosition, {"disabled", "enabled"}, false},
        {cmbWidgetLandscape, {"disabled", "enabled"}, false},
        {cmbWidgetPortrait, {"disabled", "enabled"}, false},
        {cmbDebug, {"Debug OFF", "Debug ON"}, false},
        // Index = stored level: 0 below, 1 among, 2 above the other windows.
        {cmbWindowLevel, {"Keep below all other windows", "Normal", "Keep on top of other windows"}, true},
        {cmbHidingTime, {"1 minute", "5 minutes", "10 minutes", "20 minutes", "30 minutes", "I hour"}, false},
    };
    // clang-format on
    for (const ListItems& row : lists) {
        // Filling a list selects nothing, and no handler runs; the loading that follows selects
        // the stored item.
        const QSignalBlocker quiet(row.list);
        row.list->clear();
        for (qsizetype i = 0; i < row.items.size(); ++i) {
            attempt(kPrefsUnit.site("populatePrefsComboBoxes"), [&] {
                if (row.insertedAtTop) row.list->insertItem(0, row.items[row.items.size() - 1 - i]);
                else row.list->addItem(row.items[i]);
            });
        }
        row.list->setCurrentIndex(-1);
    }
}

void planetPrefs::adjustPrefsControls()
{
    // A stored value a control refuses is reported, and the loading goes on with the next
    // control: stopping there would leave the later controls at their design values, which a
    // Save would then write over the user's settings.
    const ErrorSite site = kPrefsUnit.site("adjustPrefsControls", 0);
    for (const PrefsBinding& row : mBindings) {
        attempt(site, [&] {
            switch (row.kind) {
            case BindingKind::Check:
                setCheckValue(static_cast<QCheckBox*>(row.control), *row.global);
                break;
            case BindingKind::List:
                setListIndex(static_cast<QComboBox*>(row.control), *row.global);
                break;
            case BindingKind::Slider:
                setSliderValue(static_cast<QSlider*>(row.control), *row.global);
                break;
            case BindingKind::Text:
                static_cast<QLineEdit*>(row.control)->setText(*row.global);
                break;
            case BindingKind::Step: row.step(); break;
            }
        });
    }
}

void planetPrefs::copyControlsToSettings()
{
    for (const PrefsBinding& row : mBindings) {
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

void planetPrefs::connectBindings()
{
    for (const PrefsBinding& row : mBindings) {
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
