#include "prefs/storedPreferences.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "core/numberText.h"
#include "display/cwPlanet.h"
#include "display/mainWindow.h"
#include "display/zoom.h"
#include "menu/menuHooks.h"
#include "platform/platform.h"
#include "prefs/fontRules.h"
#include "prefs/planetPrefs.h"
#include "prefs/prefsControls.h"
#include "settings/settingsFile.h"
#include "settings/settingsKeys.h"

namespace {

StoredPreference row(BindingKind kind, QString& global, void (*effect)(int) = nullptr)
{
    StoredPreference stored{kind};
    stored.global = &global;
    stored.effect = effect;
    return stored;
}

StoredPreference slider(QString& global, SliderRange range, void (*effect)(int))
{
    StoredPreference stored = row(BindingKind::Slider, global, effect);
    stored.range = range;
    return stored;
}

StoredPreference showing(StoredPreference stored, QString (*shown)())
{
    stored.shown = shown;
    return stored;
}

StoredPreference step(void (*what)())
{
    StoredPreference stored{BindingKind::Step};
    stored.step = what;
    return stored;
}

// The stored font is shown on the whole window; beyond it, only what cannot be read counts.
void checkStoredFont()
{
    if (!gblPrefsFont.isEmpty()) storedFont();
}

// The settings vocabulary's name of the setting a global holds.
QString keyOfGlobal(const QString* global)
{
    for (const SettingKey& key : settingKeys())
        if (key.global == global) return QString::fromLatin1(key.key);
    return QString();
}

struct Refusal {
    QString key, value;
    int number;
    QString description;
};

void reportRefusals(const QList<Refusal>& refusals, const ErrorSite& site)
{
    if (refusals.size() == 1) {
        reportError(refusals.first().number, refusals.first().description, site);
    } else if (refusals.size() > 1) {
        QString text = QStringLiteral(
            "These stored settings cannot be shown in the preferences window and are kept as they are:\n");
        for (const Refusal& refusal : refusals) {
            text += QStringLiteral("\n%1 = \"%2\": Error %3 (%4)")
                        .arg(refusal.key, refusal.value, QString::number(refusal.number),
                             refusal.description);
        }
        platform().inform(text, kProgramTitle, MessageIcon::Warning);
    }
}

// The state a control has before loading shows its setting: a box clear, a list with nothing
// chosen, a slider at its start.
int startingValue(BindingKind kind)
{
    switch (kind) {
    case BindingKind::Check: return Qt::Unchecked;
    case BindingKind::List: return -1;
    case BindingKind::Slider: return kSliderStart;
    case BindingKind::Text:
    case BindingKind::Step: break;
    }
    return 0;
}

// A stored value as its control would take it, without the control: refused as the control
// refuses it, and followed by what the control's change does, when showing it changes the control.
void settleValue(const StoredPreference& stored, const QString& value)
{
    int taken = 0;
    switch (stored.kind) {
    case BindingKind::Check: taken = checkStateFor(value); break;
    case BindingKind::List:
        taken = listIndexFor(value, int(listItemsOf(stored.global).size()));
        break;
    case BindingKind::Slider:
        taken = sliderValueFor(value, stored.range.minimum, stored.range.maximum);
        break;
    case BindingKind::Text: return;
    case BindingKind::Step:
        if (stored.step) stored.step();
        return;
    }
    if (stored.effect && taken != startingValue(stored.kind)) stored.effect(taken);
}

} // namespace

const std::vector<ListChoices>& listChoices()
{
    // clang-format off
    static const std::vector<ListChoices> lists = {
        {&gblScrollWheelDirection, {"up", "down"}, false},
        {&gblAspectHidden, {"none", "portrait", "landscape"}, false},
        {&gblWidgetPosition, {"disabled", "enabled"}, false},
        {&gblWidgetLandscape, {"disabled", "enabled"}, false},
        {&gblWidgetPortrait, {"disabled", "enabled"}, false},
        {&gblDebug, {"Debug OFF", "Debug ON"}, false},
        // Index = stored level: 0 below, 1 among, 2 above the other windows.
        {&gblWindowLevel, {"Keep below all other windows", "Normal", "Keep on top of other windows"}, true},
        {&gblHidingTime, {"1 minute", "5 minutes", "10 minutes", "20 minutes", "30 minutes", "I hour"}, false},
    };
    // clang-format on
    return lists;
}

const QStringList& listItemsOf(const QString* global)
{
    for (const ListChoices& list : listChoices())
        if (list.global == global) return list.items;
    static const QStringList none;
    return none;
}

const std::vector<StoredPreference>& storedPreferences()
{
    using K = BindingKind;
    // In the order loading shows them: each change runs before the next row is shown, and the
    // later rows rely on what the earlier changes did. The window's binding table follows it.
    static const std::vector<StoredPreference> rows = {
        row(K::Check, gblGaugeFunctions),
        row(K::Check, gblStartup),
        showing(slider(gblGaugeSize, kGaugeSizeRange, applyGaugeSize), shownGaugeSize),
        row(K::List, gblScrollWheelDirection, applyScrollWheelDirection),
        row(K::Check, gblEnableTooltips),
        row(K::Check, gblEnableBalloonTooltips, applyBalloonTooltips),
        row(K::Check, gblShowTaskbar, applyShowTaskbar),
        row(K::Check, gblEnableSounds),
        row(K::List, gblDebug),
        row(K::Text, gblDblClickCommand),
        row(K::Text, gblOpenFile),
        row(K::Text, gblDefaultEditor),
        step(checkStoredFont),
        row(K::Text, gblPrefsFont),
        row(K::Text, gblPrefsFontSize),
        row(K::List, gblAspectHidden, [](int index) { applyAspectHidden(index); }),
        row(K::List, gblWidgetPosition),
        // The locked widget's place, sampled into the position boxes: the window's alone.
        step(nullptr),
        row(K::List, gblWidgetLandscape),
        row(K::List, gblWidgetPortrait),
        row(K::Text, gblLandscapeHoffset),
        row(K::Text, gblLandscapeYoffset),
        row(K::Text, gblPortraitHoffset),
        row(K::Text, gblPortraitYoffset),
        row(K::List, gblWindowLevel),
        row(K::Check, gblIgnoreMouse, applyIgnoreMouse),
        row(K::Check, gblPreventDragging, applyPreventDragging),
        slider(gblOpacity, kOpacityRange, applyOpacity),
        row(K::Check, gblWidgetHidden, [](int state) { applyWidgetHidden(state); }),
        row(K::List, gblHidingTime),
    };
    return rows;
}

std::vector<bool>
walkStoredPreferences(const std::function<void(std::size_t row, const QString& value)>& show)
{
    const ErrorSite site = kPrefsUnit.site("adjustPrefsControls", 0);
    const std::vector<StoredPreference>& rows = storedPreferences();
    std::vector<bool> refused(rows.size(), false);
    QList<Refusal> refusals;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const StoredPreference& stored = rows[i];
        const bool shown = attempt(site, [&] {
            const QString value = stored.shown    ? stored.shown()
                                  : stored.global ? *stored.global
                                                  : QString();
            try {
                show(i, value);
            } catch (const RuntimeError& error) {
                // A loading step is no stored value: its failure is reported as it happens.
                if (!stored.global) throw;
                refused[i] = true;
                refusals.append(
                    {keyOfGlobal(stored.global), value, error.number(), error.description()});
            }
        });
        if (!shown) refused[i] = true;
    }
    reportRefusals(refusals, site);
    return refused;
}

StoredFont storedFont()
{
    return {gblPrefsFont, toInt16(fVal(gblPrefsFontSize)), fTextToBoolean(gblPrefsFontItalics),
            fTextToLong(gblPrefsFontColour)};
}

QString shownGaugeSize()
{
    // The size slider moves the widget at once but the setting only at Save. A widget whose size
    // is not the stored one was resized here and the window closed unsaved: reopening shows that
    // size rather than putting the old one back on the widget.
    if (gblImageWidget && gblImageWidget->Zoom() != clampedZoom(fVal(gblGaugeSize) / 100))
        return QString::number(qRound(gblImageWidget->Zoom() * 100));
    return gblGaugeSize;
}

void applyGaugeSize(int value)
{
    attempt(kPrefsUnit.site("sliGaugeSize_Change"),
            [value] { imageWidget().setZoom(value / 100.0); });
}

void applyScrollWheelDirection(int index)
{
    attempt(kPrefsUnit.site("cmbScrollWheelDirection_Click"), [index] {
        const QStringList& items = listItemsOf(&gblScrollWheelDirection);
        imageWidget().setZoomDirection(index >= 0 && index < items.size() ? items[index]
                                                                          : QString());
    });
}

void applyBalloonTooltips(int state)
{
    gblEnableBalloonTooltips = flagText(state == Qt::Checked);
}

void applyShowTaskbar(int state)
{
    gblShowTaskbar = flagText(state == Qt::Checked);
}

bool applyAspectHidden(int index)
{
    return attempt(kPrefsUnit.site("cmbAspectHidden_Click"), [index] {
        const bool hidden = (index == 1 && gblOrientation == QLatin1String("portrait")) ||
                            (index == 2 && gblOrientation == QLatin1String("landscape"));
        imageWidget().setHidden(hidden);
    });
}

void applyIgnoreMouse(int state)
{
    gblIgnoreMouse = flagText(state != Qt::Unchecked);
}

void applyPreventDragging(int state)
{
    // Each step is tried on its own: a missing widget must not keep the setting from following.
    const ErrorSite here = kPrefsUnit.site("chkPreventDragging_Click");
    if (state == Qt::Checked) {
        attempt(here, [] { imageWidget().setLocked(true); });
        gblPreventDragging = QStringLiteral("1");
    } else if (state == Qt::Unchecked) {
        // A greyed box is neither ticked nor clear: the lock stays as it is.
        attempt(here, [] { imageWidget().setLocked(false); });
        gblPreventDragging = QStringLiteral("0");
    }
}

void applyOpacity(int value)
{
    attempt(kPrefsUnit.site("sliOpacity_Change"), [value] {
        cwPlanet& planet = imageWidget();
        planet.setOpacity(value / 100.0);
        // The size slider's zoom repaints by itself; the opacity is only read when painting.
        planet.widget().refresh();
        gblOpacity = QString::number(value);
    });
}

bool applyWidgetHidden(int state)
{
    return attempt(kPrefsUnit.site("chkWidgetHidden_Click"), [state] {
        if (state == Qt::Checked) {
            imageWidget().setHidden(true);
            if (menuHooks().startRevealTimer) menuHooks().startRevealTimer();
            gblWidgetHidden = QStringLiteral("1");
        } else {
            imageWidget().setHidden(false);
            if (menuHooks().stopRevealTimer) menuHooks().stopRevealTimer();
            gblWidgetHidden = QStringLiteral("0");
        }
        sPutINISetting(gblSettingsSection, QStringLiteral("widgetHidden"), gblWidgetHidden,
                       gblSettingsFile);
    });
}

void settleStoredPreferences()
{
    // In the order the window's loading does it: the controls' settings, the shade, the tab,
    // the place.
    walkStoredPreferences(
        [](std::size_t i, const QString& value) { settleValue(storedPreferences()[i], value); });
    settleStoredShade();
    settleSelectedTab();
    readStoredPrefsPlace();
}
