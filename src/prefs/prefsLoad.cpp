/*
 * Fills the preferences lists with their fixed items, then sets every control from the settings
 * held in memory. populatePrefsComboBoxes must run first, because a list can only show a stored
 * choice once its items are in. Both methods work item by item through attempt, so one failing
 * item or control does not stop the rest. fillPositionBoxes copies the main form's present place
 * into the boxes of the current orientation. It is used both here and when dragging is prevented.
 */
#include "prefs/planetPrefs.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "core/numberText.h"
#include "display/cfMain.h"
#include "graphics/shapedForm.h"
#include "prefs/fontRules.h"
#include "prefs/prefsFonts.h"

#include <functional>
#include <utility>

namespace {

// Each list's items, first item first.
void fill(QComboBox* list, std::initializer_list<const char*> items)
{
    // Each item is added in its own attempt, so a refused item leaves the rest in place.
    for (const char* item : items) {
        attempt(prefsSite("populatePrefsComboBoxes"),
                [&] { list->addItem(QString::fromLatin1(item)); });
    }
}

} // namespace

void planetPrefs::populatePrefsComboBoxes()
{
    for (QComboBox* list : {cmbScrollWheelDirection, cmbAspectHidden, cmbWidgetPosition, cmbWidgetLandscape,
                            cmbWidgetPortrait, cmbDebug, cmbWindowLevel, cmbHidingTime}) {
        // Filling a list selects nothing; the loading that follows selects the stored item.
        const QSignalBlocker quiet(list);
        list->clear();
    }
    // The lists stay blocked while they fill. Adding the first item to an empty QComboBox selects
    // index 0 and would otherwise fire the handler, which enables Save or acts on the widget.
    const QSignalBlocker a(cmbScrollWheelDirection), b(cmbAspectHidden), c(cmbWidgetPosition),
        d(cmbWidgetLandscape), e(cmbWidgetPortrait), f(cmbDebug), g(cmbWindowLevel), h(cmbHidingTime);
    fill(cmbScrollWheelDirection, {"up", "down"});
    fill(cmbAspectHidden, {"none", "portrait", "landscape"});
    fill(cmbWidgetPosition, {"disabled", "enabled"});
    fill(cmbWidgetLandscape, {"disabled", "enabled"});
    fill(cmbWidgetPortrait, {"disabled", "enabled"});
    fill(cmbDebug, {"Debug OFF", "Debug ON"});
    // Each inserted at the top, so the list reads below, normal, on top: index = stored level.
    for (const char* level : {"Keep on top of other windows", "Normal", "Keep below all other windows"})
        cmbWindowLevel->insertItem(0, QString::fromLatin1(level));
    fill(cmbHidingTime,
         {"1 minute", "5 minutes", "10 minutes", "20 minutes", "30 minutes", "I hour"});
    // This is still under the blockers, so clearing the selection runs no handler, and any stored
    // choice set later counts as a change from -1.
    for (QComboBox* list : {cmbScrollWheelDirection, cmbAspectHidden, cmbWidgetPosition, cmbWidgetLandscape,
                            cmbWidgetPortrait, cmbDebug, cmbWindowLevel, cmbHidingTime})
        list->setCurrentIndex(-1);
}

void planetPrefs::adjustPrefsControls()
{
    // A stored value a control refuses is reported, and the loading goes on with the next
    // control: stopping there would leave the later controls at their design values, which a
    // Save would then write over the user's settings.
    const ErrorSite site{"adjustPrefsControls", "planetPrefs on line 0", UnitKind::Form};
    // The steps run in this order, each in its own attempt. The position sample comes after
    // cmbWidgetPosition, and the stored offset boxes come after the sample, so the stored offsets
    // replace whatever the sample wrote.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"chkGaugeFunctions", [this] { setCheckValue(chkGaugeFunctions, gblGaugeFunctions); }},
        {"chkGenStartup", [this] { setCheckValue(chkGenStartup, gblStartup); }},
        {"sliGaugeSize", [this] { setSliderValue(sliGaugeSize, gblGaugeSize); }},
        {"cmbScrollWheelDirection", [this] { setListIndex(cmbScrollWheelDirection, gblScrollWheelDirection); }},
        {"chkEnableTooltips", [this] { setCheckValue(chkEnableTooltips, gblEnableTooltips); }},
        {"chkEnableBalloonTooltips", [this] { setCheckValue(chkEnableBalloonTooltips, gblEnableBalloonTooltips); }},
        {"chkShowTaskbar", [this] { setCheckValue(chkShowTaskbar, gblShowTaskbar); }},
        {"chkEnableSounds", [this] { setCheckValue(chkEnableSounds, gblEnableSounds); }},
        {"cmbDebug", [this] { setListIndex(cmbDebug, gblDebug); }},
        {"txtDblClickCommand", [this] { txtDblClickCommand->setText(gblDblClickCommand); }},
        {"txtOpenFile", [this] { txtOpenFile->setText(gblOpenFile); }},
        {"txtDefaultEditor", [this] { txtDefaultEditor->setText(gblDefaultEditor); }},
        {"the window's font",
         [this] {
             // No stored face: the window keeps the system's font.
             if (gblPrefsFont.isEmpty()) return;
             // The size text goes through fVal and then toInt16, and the italics and colour texts
             // go through their converters; the two zeros are passed as they stand.
             changeFormFont(this, gblPrefsFont, toInt16(fVal(gblPrefsFontSize)), 0, 0,
                            fTextToBoolean(gblPrefsFontItalics), fTextToLong(gblPrefsFontColour));
         }},
        {"txtPrefsFont", [this] { txtPrefsFont->setText(gblPrefsFont); }},
        {"txtPrefsFontSize", [this] { txtPrefsFontSize->setText(gblPrefsFontSize); }},
        {"cmbAspectHidden", [this] { setListIndex(cmbAspectHidden, gblAspectHidden); }},
        {"cmbWidgetPosition", [this] { setListIndex(cmbWidgetPosition, gblWidgetPosition); }},
        {"position sample",
         [this] {
             // This runs only when dragging is prevented. The boxes then show the widget's present
             // place, and their tooltips show the last sampled maximise position.
             if (gblPreventDragging != QLatin1String("1")) return;
             fillPositionBoxes();
             // The tooltips go on the pair of the current orientation, the same pair that
             // fillPositionBoxes has just filled.
             QLineEdit* across = gblOrientation == QLatin1String("landscape") ? txtLandscapeHoffset
                                                                                : txtPortraitHoffset;
             QLineEdit* down = gblOrientation == QLatin1String("landscape") ? txtLandscapeVoffset
                                                                              : txtPortraitYoffset;
             across->setToolTip(QStringLiteral("Last Sampled Form X Horizontal Position : ") +
                                gblMaximiseFormX + QStringLiteral("px"));
             down->setToolTip(QStringLiteral("Last Sampled Form Y Vertical Position : ") +
                              gblMaximiseFormY + QStringLiteral("px"));
         }},
        {"cmbWidgetLandscape", [this] { setListIndex(cmbWidgetLandscape, gblWidgetLandscape); }},
        {"cmbWidgetPortrait", [this] { setListIndex(cmbWidgetPortrait, gblWidgetPortrait); }},
        {"txtLandscapeHoffset", [this] { txtLandscapeHoffset->setText(gblLandscapeHoffset); }},
        {"txtLandscapeVoffset", [this] { txtLandscapeVoffset->setText(gblLandscapeYoffset); }},
        {"txtPortraitHoffset", [this] { txtPortraitHoffset->setText(gblPortraitHoffset); }},
        {"txtPortraitYoffset", [this] { txtPortraitYoffset->setText(gblPortraitYoffset); }},
        {"cmbWindowLevel", [this] { setListIndex(cmbWindowLevel, gblWindowLevel); }},
        {"chkIgnoreMouse", [this] { setCheckValue(chkIgnoreMouse, gblIgnoreMouse); }},
        {"chkPreventDragging", [this] { setCheckValue(chkPreventDragging, gblPreventDragging); }},
        {"sliOpacity", [this] { setSliderValue(sliOpacity, gblOpacity); }},
        {"chkWidgetHidden", [this] { setCheckValue(chkWidgetHidden, gblWidgetHidden); }},
        {"cmbHidingTime", [this] { setListIndex(cmbHidingTime, gblHidingTime); }},
    };
    for (const auto& step : steps) attempt(site, step.second);
}

// The widget's present place in the position boxes of the current orientation.
void planetPrefs::fillPositionBoxes()
{
    cfMain* main = gblMainWindow.peek();
    // A missing main window or a missing planet form throws ObjectNotSet, which the caller's
    // attempt then handles.
    if (!main || !main->planetForm) throw RuntimeError(Err::ObjectNotSet);
    const QString left = singleText(main->planetForm->left());
    const QString top = singleText(main->planetForm->top());
    // Landscape fills the landscape pair; any other orientation text fills the portrait pair.
    if (gblOrientation == QLatin1String("landscape")) {
        txtLandscapeHoffset->setText(left);
        txtLandscapeVoffset->setText(top);
    } else {
        txtPortraitHoffset->setText(left);
        txtPortraitYoffset->setText(top);
    }
}
