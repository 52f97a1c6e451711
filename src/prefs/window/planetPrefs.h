#pragma once
// The preferences window: a row of tab buttons over eight panels, each a type that owns and builds
// its controls (prefs/panels/), with their handlers here, defined beside the panel's builder. The
// controls bound to settings are walked from one table (storedPreferences.cpp).

#include "core/errorReport.h"
#include "core/formSlot.h"
#include "prefs/binding/prefsBinding.h"
#include "prefs/panels/aboutPanel.h"
#include "prefs/panels/configPanel.h"
#include "prefs/panels/developmentPanel.h"
#include "prefs/panels/fontsPanel.h"
#include "prefs/panels/generalPanel.h"
#include "prefs/panels/positionPanel.h"
#include "prefs/panels/soundsPanel.h"
#include "prefs/panels/windowPanel.h"
#include "prefs/rules/resizeRules.h"
#include "prefs/window/prefsTab.h"

#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

class planetPrefs : public QWidget {
    Q_OBJECT
public:
    planetPrefs();
    // The control tree alone, no icons, handlers or loading: what opening costs is measured by it.
    struct ControlsOnly {};
    explicit planetPrefs(ControlsOnly);
    ~planetPrefs() override;

    std::array<PrefsTab, 8> tabs;
    const PrefsTab& tabOf(PrefsPanel panel) const { return tabs[std::size_t(panel)]; }
    const PrefsTab* tabFor(const QString& key) const;
    GeneralPanel generalPanel;
    ConfigPanel configPanel;
    PositionPanel positionPanel;
    FontsPanel fontsPanel;
    SoundsPanel soundsPanel;
    WindowPanel windowPanel;
    DevelopmentPanel developmentPanel;
    AboutPanel aboutPanel;

    // Below the panels, and the window's own right-click menu.
    QPushButton *btnSave, *btnHelp, *btnCancel;
    QCheckBox* chkEnableResizing;
    QLabel* lblAsterix;
    QMenu *prefsMnuPopmenu, *mnuButton;
    QAction *mnuAbout, *mnuCoffee, *mnuSupport, *mnuLight, *mnuDark, *mnuAuto, *mnuClosePreferences;
    std::unique_ptr<QTimer> positionTimer, themeTimer;

    // Window state, reset at each load.
    bool prefsLoaded = false, prefsDynamicSizing = false;
    qint32 prefsFormHeight = 0, prefsIconSize = 600;
    // Corner resizing: the layout recorded when it was switched on, which every later scaling
    // starts from, and the client size it was recorded at (twips).
    std::vector<RecordedControl> prefsControlPositions;
    float prefsSavedScaleWidth = 0, prefsSavedScaleHeight = 0;

    // Lifecycle, the window's place (its outer edges and size in twips), its help balloon.
    void Form_Load(), Form_Unload();
    bool IsVisible() const, isNormalState() const;
    void btnCancel_Click(), mnuClosePreferences_Click();
    void readPrefsPosition(), writePrefsPosition();
    double leftTwips() const, topTwips() const, widthTwips() const, heightTwips() const;
    void moveTwips(double left, double top);
    // Where the window's outer edges stand when it is centred on the screen, at its present size.
    double centredLeftTwips() const, centredTopTwips() const;
    void DestroyToolTip();

    // Loading (the item lists, then every bound control in the table's order), Save, the font.
    void populatePrefsComboBoxes(), adjustPrefsControls();
    void btnSave_Click(), btnPrefsFont_Click();
    // The two loading steps that are no plain pair of control and setting.
    void showStoredFont(), samplePosition();

    // The panels' handlers, each beside its panel's builder; the eight text boxes share one.
    void chkGenStartup_Click(), chkGaugeFunctions_Click();
    void sliGaugeSize_Change(), cmbScrollWheelDirection_Click(), chkEnableTooltips_Click(),
        chkEnableBalloonTooltips_Click(), chkShowTaskbar_Click();
    void cmbAspectHidden_Click(), cmbWidgetPosition_Click(), cmbWidgetLandscape_Click(),
        cmbWidgetPortrait_Click(), chkPreventDragging_Click();
    void chkEnableSounds_Click();
    void cmbWindowLevel_Click(), chkIgnoreMouse_Click(), sliOpacity_Change(), sliOpacity_Click(),
        chkWidgetHidden_Click(), cmbHidingTime_Click();
    void cmbDebug_Click(), btnOpenFile_Click(), btnDefaultEditor_Click(), lblGitHub_dblClick(),
        lblGitHub_MouseMove(), fraDefaultEditor_MouseMove();
    void txtAboutText_MouseDown(Qt::MouseButton button, const QPoint& globalPosition);
    void btnDonate_Click(), btnUpdate_Click(), btnFacebook_Click(), btnAboutDebugInfo_Click();
    void mnuAbout_Click(), mnuCoffee_Click(), mnuSupport_Click();
    void textBox_Change();

    // The tab bar. A tab chosen by the mouse or the keyboard shows its panel and puts the focus
    // on the panel's first control, so that no key reaches a control of the panel left behind.
    void positionPrefsFramesButtons(), setframeHeights(), showLastTab();
    void picButtonMouseUpEvent(const PrefsTab& tab);
    void chooseTab(const PrefsTab& tab, Qt::FocusReason reason);
    void setIconImagesDark(), setIconImagesLight();
    void loadHigherResImages();
    // After a font change: everything grown or shrunk to hold the text in its new size.
    void fitToText();

    // Corner resizing, the two shades, every control's tooltip, the About panel's version and text.
    void chkEnableResizing_Click(), Form_Resize(), SaveSizes(), ResizeControls();
    void setThemeShade(qint16 red, qint16 green, qint16 blue);
    void adjustPrefsTheme(), mnuLight_Click(), mnuDark_Click(), mnuAuto_Click(), themeTimer_Timer();
    void setPrefsTooltips(), loadPrefsAboutText();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The settings table's rows with their controls, found by name once the controls are built;
    // walked by loading, Save and the wiring.
    std::vector<PrefsBinding> mBindings;
    // While loading shows the settings: the changes then are not the user's.
    bool mLoadingControls = false;
    void bindControls();
    void connectBindings();
    // Each bound control's caption made its buddy, and the name a screen reader reads for it.
    void nameBoundControls();
    // Save's first step: every bound control into its setting.
    void copyControlsToSettings();
    // Whether the user changed the control that shows the setting since the window loaded.
    bool changedInWindow(const QString* global) const;

    // Building and wiring.
    void startInStoredFont(), startInStoredShade();
    void buildControls(), buildTabBar(), buildFormButtons(), buildMenu();
    void connectHandlers(), connectTabBar(), connectKeyboard(), installTooltips();
    void connectDevelopmentHandlers(), connectAboutHandlers(), orderKeyboardFocus();
    // Shows the window's right-click menu when a right press lands on one of these.
    void offerMenuOn(QWidget* widget);
    void enableSave();
    // A screen reader is told which tab is selected.
    void markSelectedTab();

    // The frame (prefsTabs.cpp): tab bar (its right edge returned), panels and buttons laid out for
    // the font; the window held at the tab bar's width and, unless resized by its corner, at the
    // client height the buttons need (0 until a tab is chosen), whatever frame it gets.
    void layOutFrame(), fitFrame(), fitHeightToButtons(), holdCornerShape();
    double layOutTabBar();
    double mOuterWidthTwips = 9090, mFixedWidthTwips = kFixedFormWidth;
    double mClientHeightTwips = 0, mPanelTopTwips = 1150;
    QSize mFittedFrame;
    // The icon files in the tab bar now, as shade and size; empty before the first are loaded.
    void setIconImages(const QString& shade);
    QString mIconSetLoaded;
};

extern FormSlot<planetPrefs> gblPrefsForm;

// The unit the window's routines report their errors from.
inline constexpr ErrorUnit kPrefsUnit{"planetPrefs", UnitKind::Form};
