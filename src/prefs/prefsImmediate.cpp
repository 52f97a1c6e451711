/*
 * Wires the preferences window's controls to their handlers and carries out the changes that take
 * effect as soon as a control moves, before any Save. Every handler enables the Save button. Some
 * also push the change at once to the image widget reached through gblImageWidget, or copy it into
 * the matching setting string as "1"/"0" or a number. connectHandlers connects through the control
 * pointers and the tabs array, so those must exist before it runs. Most handler bodies run inside
 * attempt with a site named after the handler, so a throw inside is handled under that name.
 */
#include "prefs/planetPrefs.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "display/cwPlanet.h"
#include "menu/helpForm.h"
#include "menu/menuHooks.h"
#include "settings/settingsFile.h"

namespace {

// Gives the image widget held in gblImageWidget, or throws ObjectNotSet when none is set, so a
// handler running inside attempt stops there instead of using a null pointer.
cwPlanet& imageWidget()
{
    if (!gblImageWidget) throw RuntimeError(Err::ObjectNotSet);
    return *gblImageWidget;
}

QString flag(bool on)
{
    // Settings keep booleans as text: true gives "1" and false gives "0".
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

void planetPrefs::connectHandlers()
{
    // stateChanged fires on any change of state, so both ticking and clearing reach the handler,
    // which reads the new state from the box itself.
    auto onCheck = [this](QCheckBox* box, void (planetPrefs::*handler)()) {
        connect(box, &QCheckBox::stateChanged, this, handler);
    };
    onCheck(chkGenStartup, &planetPrefs::chkGenStartup_Click);
    onCheck(chkGaugeFunctions, &planetPrefs::chkGaugeFunctions_Click);
    onCheck(chkEnableTooltips, &planetPrefs::chkEnableTooltips_Click);
    onCheck(chkEnableBalloonTooltips, &planetPrefs::chkEnableBalloonTooltips_Click);
    onCheck(chkShowTaskbar, &planetPrefs::chkShowTaskbar_Click);
    onCheck(chkEnableSounds, &planetPrefs::chkEnableSounds_Click);
    onCheck(chkIgnoreMouse, &planetPrefs::chkIgnoreMouse_Click);
    onCheck(chkPreventDragging, &planetPrefs::chkPreventDragging_Click);
    onCheck(chkWidgetHidden, &planetPrefs::chkWidgetHidden_Click);
    onCheck(chkEnableResizing, &planetPrefs::chkEnableResizing_Click);

    // This fires on every index change, including changes made by code, such as the resets in
    // cmbWidgetPosition_Click, unless the list's signals are blocked.
    auto onList = [this](QComboBox* list, void (planetPrefs::*handler)()) {
        connect(list, &QComboBox::currentIndexChanged, this, handler);
    };
    onList(cmbScrollWheelDirection, &planetPrefs::cmbScrollWheelDirection_Click);
    onList(cmbAspectHidden, &planetPrefs::cmbAspectHidden_Click);
    onList(cmbWidgetPosition, &planetPrefs::cmbWidgetPosition_Click);
    onList(cmbWidgetLandscape, &planetPrefs::cmbWidgetLandscape_Click);
    onList(cmbWidgetPortrait, &planetPrefs::cmbWidgetPortrait_Click);
    onList(cmbWindowLevel, &planetPrefs::cmbWindowLevel_Click);
    onList(cmbHidingTime, &planetPrefs::cmbHidingTime_Click);
    onList(cmbDebug, &planetPrefs::cmbDebug_Click);

    // Moving a slider acts on the widget at once; a bare press on the opacity slider only enables
    // Save.
    connect(sliGaugeSize, &QSlider::valueChanged, this, &planetPrefs::sliGaugeSize_Change);
    connect(sliOpacity, &QSlider::valueChanged, this, &planetPrefs::sliOpacity_Change);
    connect(sliOpacity, &QSlider::sliderPressed, this, &planetPrefs::sliOpacity_Click);

    // An edit in any of these boxes only enables Save.
    for (QLineEdit* box : {txtDblClickCommand, txtOpenFile, txtDefaultEditor, txtLandscapeHoffset,
                           txtLandscapeVoffset, txtPortraitHoffset, txtPortraitYoffset, txtPrefsFont})
        connect(box, &QLineEdit::textChanged, this, &planetPrefs::textBox_Change);

    connect(btnSave, &QPushButton::clicked, this, &planetPrefs::btnSave_Click);
    connect(btnPrefsFont, &QPushButton::clicked, this, &planetPrefs::btnPrefsFont_Click);
    connect(btnCancel, &QPushButton::clicked, this, &planetPrefs::btnCancel_Click);
    // The same help as the menu's: the compiled file where a viewer is registered, else the pages.
    connect(btnHelp, &QPushButton::clicked, this, [] { mnuHelpHTM_Click(); });
    connect(mnuClosePreferences, &QAction::triggered, this, &planetPrefs::mnuClosePreferences_Click);
    // positionTimer calls writePrefsPosition on each timeout, and themeTimer drives the automatic
    // theme check.
    connect(&positionTimer, &QTimer::timeout, this, &planetPrefs::writePrefsPosition);
    connect(mnuLight, &QAction::triggered, this, &planetPrefs::mnuLight_Click);
    connect(mnuDark, &QAction::triggered, this, &planetPrefs::mnuDark_Click);
    connect(mnuAuto, &QAction::triggered, this, &planetPrefs::mnuAuto_Click);
    connect(&themeTimer, &QTimer::timeout, this, &planetPrefs::themeTimer_Timer);
    connectDevelopmentHandlers();
    connectAboutHandlers();

    for (const PrefsTab& tab : tabs) {
        // Each lambda keeps this address into tabs, so the entries must stay in place for as long
        // as the connections live.
        const PrefsTab* row = &tab;
        // The icon makes way for its pressed picture, but keeps the pointer until the release.
        connect(tab.icon, &PictureBox::mouseDown, this, [row] {
            row->icon->setVeiled(true);
            row->iconClicked->show();
        });
        // The release reaches the picture that took the press, which is the plain icon.
        connect(tab.icon, &PictureBox::mouseUp, this, [this, row] { picButtonMouseUpEvent(*row); });
        connect(tab.iconClicked, &PictureBox::mouseUp, this, [this, row] { picButtonMouseUpEvent(*row); });
    }
    // Only the General icon keeps its pressed look after a click.
    // The release, and so the click, lands on whichever of its two pictures is under the pointer.
    for (PictureBox* picture : {imgGeneral, imgGeneralClicked})
        connect(picture, &PictureBox::clicked, this, [this] {
            imgGeneral->hide();
            imgGeneralClicked->show();
        });

    // A right press on the window itself goes through mousePressEvent; on each panel and inner
    // frame it goes through eventFilter. Both open prefsMnuPopmenu.
    offerMenuOn(this);
    for (QWidget* frame : {static_cast<QWidget*>(fraGeneral), static_cast<QWidget*>(fraGeneralInner),
                           static_cast<QWidget*>(fraConfig), static_cast<QWidget*>(fraConfigInner),
                           static_cast<QWidget*>(fraFonts), static_cast<QWidget*>(fraFontsInner),
                           static_cast<QWidget*>(fraSounds), static_cast<QWidget*>(fraSoundsInner),
                           static_cast<QWidget*>(fraPositionInner), static_cast<QWidget*>(fraDevelopment),
                           static_cast<QWidget*>(fraDevelopmentInner), static_cast<QWidget*>(fraWindow),
                           static_cast<QWidget*>(fraWindowInner), static_cast<QWidget*>(fraAbout)})
        offerMenuOn(frame);
    // These widgets are watched for moves and presses. eventFilter shows or hides the cover over
    // the About text's scrollbar, and swallows presses on the Position panel.
    for (QWidget* watched : {static_cast<QWidget*>(fraScrollbarCover), txtAboutText->viewport(),
                             static_cast<QWidget*>(fraAbout), static_cast<QWidget*>(fraPosition)})
        watched->installEventFilter(this);
}

// Marks unsaved changes; btnSave_Click turns the button off again once it has written.
void planetPrefs::enableSave()
{
    btnSave->setEnabled(true);
}

// These controls take effect only on Save, so their handlers just enable it.
void planetPrefs::chkGenStartup_Click() { enableSave(); }
void planetPrefs::chkGaugeFunctions_Click() { enableSave(); }
void planetPrefs::chkEnableTooltips_Click() { enableSave(); }
void planetPrefs::chkEnableSounds_Click() { enableSave(); }
void planetPrefs::cmbWidgetLandscape_Click() { enableSave(); }
void planetPrefs::cmbWidgetPortrait_Click() { enableSave(); }
void planetPrefs::cmbWindowLevel_Click() { enableSave(); }
void planetPrefs::cmbHidingTime_Click() { enableSave(); }
void planetPrefs::sliOpacity_Click() { enableSave(); }
void planetPrefs::textBox_Change() { enableSave(); }

void planetPrefs::chkEnableBalloonTooltips_Click()
{
    attempt(prefsSite("chkEnableBalloonTooltips_Click"), [this] {
        enableSave();
        // Only a full tick counts as on, so a partially checked box stores "0".
        gblEnableBalloonTooltips = flag(chkEnableBalloonTooltips->checkState() == Qt::Checked);
    });
}

void planetPrefs::chkShowTaskbar_Click()
{
    attempt(prefsSite("chkShowTaskbar_Click"), [this] {
        enableSave();
        gblShowTaskbar = flag(chkShowTaskbar->checkState() == Qt::Checked);
    });
}

void planetPrefs::chkIgnoreMouse_Click()
{
    attempt(prefsSite("chkIgnoreMouse_Click"), [this] {
        // Unlike the other boxes, any state but clear counts as on here, so a partially checked
        // box stores "1".
        gblIgnoreMouse = flag(chkIgnoreMouse->checkState() != Qt::Unchecked);
        enableSave();
    });
}

void planetPrefs::chkPreventDragging_Click()
{
    // Each step is tried on its own: a missing widget must not keep the boxes from following.
    const ErrorSite here = prefsSite("chkPreventDragging_Click");
    enableSave();
    // When the box is ticked, the widget is locked and the main form's present place fills the
    // position boxes of the current orientation.
    if (chkPreventDragging->checkState() == Qt::Checked) {
        attempt(here, [] { imageWidget().setLocked(true); });
        gblPreventDragging = QStringLiteral("1");
        attempt(here, [this] { fillPositionBoxes(); });
    } else if (chkPreventDragging->checkState() == Qt::Unchecked) {
        // A greyed box is neither ticked nor clear: the lock stays as it is.
        attempt(here, [] { imageWidget().setLocked(false); });
        gblPreventDragging = QStringLiteral("0");
        // Only the current orientation's offset boxes are cleared; the other orientation's boxes
        // keep their text.
        if (gblOrientation == QLatin1String("landscape")) {
            txtLandscapeHoffset->clear();
            txtLandscapeVoffset->clear();
        } else {
            txtPortraitHoffset->clear();
            txtPortraitYoffset->clear();
        }
    }
}

void planetPrefs::chkWidgetHidden_Click()
{
    attempt(prefsSite("chkWidgetHidden_Click"), [this] {
        // Unlike most boxes, this one also writes widgetHidden to the settings file at once,
        // instead of waiting for Save.
        if (chkWidgetHidden->checkState() == Qt::Checked) {
            imageWidget().setHidden(true);
            // The reveal timer hooks may be unset, so each one is called only when it is present.
            if (menuHooks().startRevealTimer) menuHooks().startRevealTimer();
            gblWidgetHidden = QStringLiteral("1");
        } else {
            imageWidget().setHidden(false);
            if (menuHooks().stopRevealTimer) menuHooks().stopRevealTimer();
            gblWidgetHidden = QStringLiteral("0");
        }
        sPutINISetting(gblSettingsSection, QStringLiteral("widgetHidden"), gblWidgetHidden, gblSettingsFile);
        enableSave();
    });
}

void planetPrefs::cmbScrollWheelDirection_Click()
{
    attempt(prefsSite("cmbScrollWheelDirection_Click"), [this] {
        enableSave();
        // The list's text, "up" or "down", is passed as the zoom direction.
        imageWidget().setZoomDirection(cmbScrollWheelDirection->currentText());
    });
}

void planetPrefs::cmbAspectHidden_Click()
{
    attempt(prefsSite("cmbAspectHidden_Click"), [this] {
        const int index = cmbAspectHidden->currentIndex();
        // Index 1 is portrait and index 2 is landscape, so the widget hides only when the chosen
        // aspect matches gblOrientation. For example, index 2 in landscape hides it, while index
        // 0, index -1 or a mismatched aspect shows it.
        const bool hidden = (index == 1 && gblOrientation == QLatin1String("portrait")) ||
                            (index == 2 && gblOrientation == QLatin1String("landscape"));
        imageWidget().setHidden(hidden);
        enableSave();
    });
}

void planetPrefs::cmbWidgetPosition_Click()
{
    const ErrorSite here = prefsSite("cmbWidgetPosition_Click");
    enableSave();
    const int index = cmbWidgetPosition->currentIndex();
    // Index 1 resets both orientation lists to their first item. Each reset has its own attempt,
    // so a failure in one leaves the other.
    if (index == 1) {
        attempt(here, [this] { cmbWidgetLandscape->setCurrentIndex(0); });
        attempt(here, [this] { cmbWidgetPortrait->setCurrentIndex(0); });
    }
    // At index 0 the six dependent controls are enabled, and at index 1 they are disabled. Index
    // -1, left by populatePrefsComboBoxes, changes nothing.
    if (index == 0 || index == 1) {
        for (QWidget* dependent :
             {static_cast<QWidget*>(cmbWidgetLandscape), static_cast<QWidget*>(cmbWidgetPortrait),
              static_cast<QWidget*>(txtLandscapeHoffset), static_cast<QWidget*>(txtLandscapeVoffset),
              static_cast<QWidget*>(txtPortraitHoffset), static_cast<QWidget*>(txtPortraitYoffset)})
            dependent->setEnabled(index == 0);
    }
}

void planetPrefs::cmbDebug_Click()
{
    attempt(prefsSite("cmbDebug_Click"), [this] {
        enableSave();
        // Index 1 is "Debug ON". It enables the editor path box, its button and the two labels.
        const bool on = cmbDebug->currentIndex() == 1;
        for (QWidget* editor : {static_cast<QWidget*>(txtDefaultEditor), static_cast<QWidget*>(btnDefaultEditor),
                                static_cast<QWidget*>(lblDebug7), static_cast<QWidget*>(lblDebug9)})
            editor->setEnabled(on);
        // The example is the box's hint, never its text: a Save with debugging off must not
        // write it over the stored path.
        txtDefaultEditor->setText(gblDefaultEditor);
    });
}

void planetPrefs::sliGaugeSize_Change()
{
    attempt(prefsSite("sliGaugeSize_Change"), [this] {
        enableSave();
        // The slider counts in percent, so a value of 150 gives a zoom of 1.5.
        imageWidget().setZoom(sliGaugeSize->value() / 100.0);
    });
}

void planetPrefs::sliOpacity_Change()
{
    attempt(prefsSite("sliOpacity_Change"), [this] {
        enableSave();
        // The widget gets the opacity as a fraction, so 75 gives 0.75, while the setting keeps the
        // whole percentage "75".
        imageWidget().setOpacity(sliOpacity->value() / 100.0);
        gblOpacity = QString::number(sliOpacity->value());
    });
}
