#include "prefs/binding/storedPreferences.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "core/numberText.h"
#include "display/cwPlanet.h"
#include "display/mainWindow.h"
#include "display/widgetCommands.h"
#include "display/zoom.h"
#include "platform/platform.h"
#include "prefs/controls/prefsControls.h"
#include "prefs/rules/fontRules.h"
#include "prefs/window/planetPrefs.h"
#include "settings/settingsFile.h"
#include "settings/settingsKeys.h"

namespace {

using K = BindingKind;
using P = planetPrefs;
using Effect = void (*)(int value);

StoredPreference shownIn(K kind, const char* control, QString& global, PrefsHandler handler,
                         Effect effect)
{
    StoredPreference row{kind};
    row.control = control;
    row.global = &global;
    row.handler = handler;
    row.effect = effect;
    return row;
}

StoredPreference check(const char* box, QString& global, PrefsHandler handler,
                       Effect effect = nullptr)
{
    return shownIn(K::Check, box, global, handler, effect);
}

StoredPreference list(const char* list, QString& global, QStringList items, PrefsHandler handler,
                      Effect effect = nullptr)
{
    StoredPreference row = shownIn(K::List, list, global, handler, effect);
    row.items = std::move(items);
    return row;
}

StoredPreference slider(const char* slider, QString& global, SliderRange range,
                        PrefsHandler handler, Effect effect)
{
    StoredPreference row = shownIn(K::Slider, slider, global, handler, effect);
    row.range = range;
    return row;
}

StoredPreference text(const char* box, QString& global, PrefsHandler handler)
{
    return shownIn(K::Text, box, global, handler, nullptr);
}

// A loading step: what it does without the window, and in it.
StoredPreference step(void (*withoutWindow)(), PrefsHandler inWindow)
{
    StoredPreference row{K::Step};
    row.step = withoutWindow;
    row.handler = inWindow;
    return row;
}

StoredPreference showing(StoredPreference row, QString (*shown)())
{
    row.shown = shown;
    return row;
}

// A list filled from the bottom up: its last item added first, each at the top.
StoredPreference insertedAtTop(StoredPreference row)
{
    row.insertedAtTop = true;
    return row;
}

// A row whose control has this label beside it.
StoredPreference captioned(StoredPreference row, const char* caption)
{
    row.caption = caption;
    return row;
}

// A row whose control has no caption of its own: a screen reader calls it this.
StoredPreference called(StoredPreference row, const char* name)
{
    row.spokenName = name;
    return row;
}

// The window reports a missing widget (error 91) where the menu passes over it.
void requireWidget()
{
    imageWidget();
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

// One box for every refused value, naming each setting: an error box alone would not tell the
// user which setting to mend.
void reportRefusals(const QList<Refusal>& refusals)
{
    if (!refusals.isEmpty()) {
        QString text =
            refusals.size() == 1
                ? QStringLiteral("This stored setting cannot be shown in the preferences window "
                                 "and is kept as it is:\n")
                : QStringLiteral("These stored settings cannot be shown in the preferences "
                                 "window and are kept as they are:\n");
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
    case BindingKind::List: taken = listIndexFor(value, int(stored.items.size())); break;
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

const std::vector<StoredPreference>& storedPreferences()
{
    // In the order loading shows them: each change runs before the next row is shown, and the
    // later rows rely on what the earlier changes did.
    static const QStringList offOn = {"disabled", "enabled"};
    // clang-format off
    static const std::vector<StoredPreference> rows = {
        captioned(check("chkGaugeFunctions", gblGaugeFunctions, &P::chkGaugeFunctions_Click), "lblGeneral(6)"),
        captioned(check("chkGenStartup", gblStartup, &P::chkGenStartup_Click), "lblGeneral(11)"),
        captioned(showing(slider("sliGaugeSize", gblGaugeSize, kGaugeSizeRange, &P::sliGaugeSize_Change,
                                 applyGaugeSize), shownGaugeSize), "lblConfiguration(1)"),
        captioned(list("cmbScrollWheelDirection", gblScrollWheelDirection, {"up", "down"},
                       &P::cmbScrollWheelDirection_Click, applyScrollWheelDirection), "lblConfiguration(3)"),
        check("chkEnableTooltips", gblEnableTooltips, &P::chkEnableTooltips_Click),
        check("chkEnableBalloonTooltips", gblEnableBalloonTooltips, &P::chkEnableBalloonTooltips_Click,
              applyBalloonTooltips),
        check("chkShowTaskbar", gblShowTaskbar, &P::chkShowTaskbar_Click, applyShowTaskbar),
        captioned(check("chkEnableSounds", gblEnableSounds, &P::chkEnableSounds_Click), "lblDebug(3)"),
        captioned(list("cmbDebug", gblDebug, {"Debug OFF", "Debug ON"}, &P::cmbDebug_Click), "lblDebug(0)"),
        captioned(text("txtDblClickCommand", gblDblClickCommand, &P::textBox_Change), "lblDebug(1)"),
        captioned(text("txtOpenFile", gblOpenFile, &P::textBox_Change), "lblDebug(4)"),
        captioned(text("txtDefaultEditor", gblDefaultEditor, &P::textBox_Change), "lblDebug(7)"),
        step(checkStoredFont, &P::showStoredFont),
        captioned(text("txtPrefsFont", gblPrefsFont, &P::textBox_Change), "lblFontsTab(2)"),
        // Shown only: the font dialog is what changes it.
        captioned(text("txtPrefsFontSize", gblPrefsFontSize, nullptr), "lblFontsTab(3)"),
        captioned(list("cmbAspectHidden", gblAspectHidden, {"none", "portrait", "landscape"},
                       &P::cmbAspectHidden_Click, [](int index) { applyAspectHidden(index); }), "lblPosition(3)"),
        captioned(list("cmbWidgetPosition", gblWidgetPosition, offOn, &P::cmbWidgetPosition_Click), "lblPosition(8)"),
        // The locked widget's place, sampled into the position boxes: the window's alone.
        step(nullptr, &P::samplePosition),
        captioned(list("cmbWidgetLandscape", gblWidgetLandscape, offOn, &P::cmbWidgetLandscape_Click), "lblPosition(13)"),
        captioned(list("cmbWidgetPortrait", gblWidgetPortrait, offOn, &P::cmbWidgetPortrait_Click), "lblPosition(11)"),
        captioned(text("txtLandscapeHoffset", gblLandscapeHoffset, &P::textBox_Change), "lblPosition(14)"),
        captioned(text("txtLandscapeVoffset", gblLandscapeYoffset, &P::textBox_Change), "lblPosition(15)"),
        captioned(text("txtPortraitHoffset", gblPortraitHoffset, &P::textBox_Change), "lblPosition(16)"),
        captioned(text("txtPortraitYoffset", gblPortraitYoffset, &P::textBox_Change), "lblPosition(17)"),
        // Index = stored level: 0 below, 1 among, 2 above the other windows.
        captioned(insertedAtTop(list("cmbWindowLevel", gblWindowLevel,
                                     {"Keep below all other windows", "Normal", "Keep on top of other windows"},
                                     &P::cmbWindowLevel_Click)), "lblWindowLevel(0)"),
        check("chkIgnoreMouse", gblIgnoreMouse, &P::chkIgnoreMouse_Click, applyIgnoreMouse),
        check("chkPreventDragging", gblPreventDragging, &P::chkPreventDragging_Click, applyPreventDragging),
        captioned(slider("sliOpacity", gblOpacity, kOpacityRange, &P::sliOpacity_Change, applyOpacity),
                  "lblOpacityLabel"),
        captioned(check("chkWidgetHidden", gblWidgetHidden, &P::chkWidgetHidden_Click,
                        [](int state) { applyWidgetHidden(state); }), "lblWindowLevel(2)"),
        called(list("cmbHidingTime", gblHidingTime,
                    {"1 minute", "5 minutes", "10 minutes", "20 minutes", "30 minutes", "I hour"},
                    &P::cmbHidingTime_Click), "Hiding time"),
    };
    // clang-format on
    return rows;
}

const QStringList& listItemsOf(const QString* global)
{
    for (const StoredPreference& row : storedPreferences())
        if (row.kind == BindingKind::List && row.global == global) return row.items;
    static const QStringList none;
    return none;
}

std::span<const char* const> savedKeys()
{
    // clang-format off
    static const char* const keys[] = {
        "enableTooltips", "enableBalloonTooltips", "showTaskbar", "gaugeSize", "scrollWheelDirection",
        "gaugeFunctions", "planetSelection", "aspectHidden", "widgetPosition", "widgetLandscape",
        "widgetPortrait", "prefsFont", "prefsFontSize", "prefsFontItalics", "prefsFontColour",
        "windowLevel", "preventDragging", "opacity", "widgetHidden", "hidingTime", "ignoreMouse",
        "startup", "enableSounds", "lastSelectedTab", "debug", "dblClickCommand", "openFile",
        "defaultEditor", "maximiseFormX", "maximiseFormY", "landscapeHoffset", "landscapeYoffset",
        "portraitHoffset", "portraitYoffset",
    };
    // clang-format on
    return keys;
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
            } catch (const StoredValueRefused& error) {
                // A step that cannot read a stored value refuses it as a control would: the
                // user is told which setting, and the value stays until the user changes it.
                refused[i] = true;
                refusals.append({keyOfGlobal(error.global), *error.global, error.number(),
                                 error.description()});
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
    reportRefusals(refusals);
    return refused;
}

namespace {

// A stored value read as `read` takes it; what cannot be read is refused under its setting.
template <class Read>
auto readStored(const QString& global, Read read) -> decltype(read(global))
{
    try {
        return read(global);
    } catch (const RuntimeError& error) {
        throw StoredValueRefused(error, global);
    }
}

qint16 wholePoints(const QString& text)
{
    return toInt16(fVal(text));
}

qint32 colourOrDefault(const QString& text)
{
    try {
        return fTextToLong(text);
    } catch (const RuntimeError&) {
        return fTextToLong(QString::fromLatin1(settingKey("prefsFontColour").defaultValue));
    }
}

StoredFont storedFontWith(qint32 (*colour)(const QString&))
{
    return {gblPrefsFont, readStored(gblPrefsFontSize, wholePoints),
            readStored(gblPrefsFontItalics, fTextToBoolean),
            readStored(gblPrefsFontColour, colour)};
}

} // namespace

StoredFont storedFont()
{
    return storedFontWith(fTextToLong);
}

StoredFont fontDialogStart()
{
    return storedFontWith(colourOrDefault);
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
    // A greyed box is neither ticked nor clear: the lock stays as it is.
    if (state != Qt::Checked && state != Qt::Unchecked) return;
    // A missing widget is reported, and must not keep the setting from following.
    attempt(kPrefsUnit.site("chkPreventDragging_Click"), requireWidget);
    lockWidget(state == Qt::Checked);
}

void applyOpacity(int value)
{
    attempt(kPrefsUnit.site("sliOpacity_Change"), [value] {
        requireWidget();
        setWidgetOpacity(value);
    });
}

bool applyWidgetHidden(int state)
{
    return attempt(kPrefsUnit.site("chkWidgetHidden_Click"), [state] {
        requireWidget();
        hideWidget(state == Qt::Checked);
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
