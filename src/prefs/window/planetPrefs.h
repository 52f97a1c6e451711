#pragma once
// The preferences window: a row of tab buttons over eight panels, each a type that owns and builds
// its controls (prefs/panels/), with their handlers here, defined beside the panel's builder. The
// controls bound to settings are walked from one table (storedPreferences.cpp).

#include "core/errorReport.h"
#include "core/formSlot.h"
#include "prefs/binding/boundControls.h"
#include "prefs/panels/aboutPanel.h"
#include "prefs/panels/configPanel.h"
#include "prefs/panels/developmentPanel.h"
#include "prefs/panels/fontsPanel.h"
#include "prefs/panels/generalPanel.h"
#include "prefs/panels/positionPanel.h"
#include "prefs/panels/soundsPanel.h"
#include "prefs/panels/windowPanel.h"
#include "prefs/rules/resizeRules.h"
#include "prefs/window/prefsFrame.h"
#include "prefs/window/prefsMenu.h"
#include "prefs/window/prefsTab.h"

#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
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
    PrefsMenu menu;
    std::unique_ptr<QTimer> positionTimer;
    std::unique_ptr<QTimer> themeTimer;

    // Window state, reset at each load.
    bool prefsLoaded = false;
    bool prefsDynamicSizing = false;
    qint32 prefsFormHeight = 0;
    qint32 prefsIconSize = 600;
    // Corner resizing: the layout recorded when it was switched on, which every later scaling
    // starts from, and the client size it was recorded at (twips).
    std::vector<RecordedControl> prefsControlPositions;
    float prefsSavedScaleWidth = 0, prefsSavedScaleHeight = 0;

    // Lifecycle, the window's place (its outer edges and size in twips), its help balloon.
    void Form_Load();
    void Form_Unload();
    bool isNormalState() const;
    void btnCancel_Click();
    void mnuClosePreferences_Click();
    void readPrefsPosition(), writePrefsPosition();
    double leftTwips() const, topTwips() const, widthTwips() const, heightTwips() const;
    void moveTwips(double left, double top);
    void DestroyToolTip();

    // Loading (every bound control in the table's order), Save, the font.
    void adjustPrefsControls();
    void btnSave_Click();
    void btnPrefsFont_Click();
    // The two loading steps that are no plain pair of control and setting.
    void showStoredFont();
    void samplePosition();

    // The panels' handlers, each beside its panel's builder; the eight text boxes share one.
    void chkGenStartup_Click();
    void chkGaugeFunctions_Click();
    void sliGaugeSize_Change();
    void cmbScrollWheelDirection_Click();
    void chkEnableTooltips_Click();
    void chkEnableBalloonTooltips_Click();
    void chkShowTaskbar_Click();
    void cmbAspectHidden_Click();
    void cmbWidgetPosition_Click();
    void cmbWidgetLandscape_Click();
    void cmbWidgetPortrait_Click();
    void chkPreventDragging_Click();
    void chkEnableSounds_Click();
    void cmbWindowLevel_Click();
    void chkIgnoreMouse_Click();
    void sliOpacity_Change(), sliOpacity_Click();
    void chkWidgetHidden_Click();
    void cmbHidingTime_Click();
    void cmbDebug_Click();
    void btnOpenFile_Click();
    void btnDefaultEditor_Click();
    void lblGitHub_dblClick(), lblGitHub_MouseMove();
    void fraDefaultEditor_MouseMove();
    void txtAboutText_MouseDown(Qt::MouseButton button, const QPoint& globalPosition);
    void btnDonate_Click();
    void btnUpdate_Click();
    void btnFacebook_Click();
    void btnAboutDebugInfo_Click();
    void mnuAbout_Click(), mnuCoffee_Click(), mnuSupport_Click();
    void textBox_Change();
    void enableSave();

    // The tab bar. A tab chosen by the mouse or the keyboard shows its panel and puts the focus
    // on the panel's first control, so that no key reaches a control of the panel left behind.
    void positionPrefsFramesButtons();
    void setframeHeights();
    void showLastTab();
    void picButtonMouseUpEvent(const PrefsTab& tab);
    void chooseTab(const PrefsTab& tab, Qt::FocusReason reason);
    void setIconImagesDark(), setIconImagesLight();
    void loadHigherResImages();
    // After a font change: everything grown or shrunk to hold the text in its new size.
    void fitToText();

    // Corner resizing, the two shades, every control's tooltip, the About panel's version and text.
    void chkEnableResizing_Click();
    void Form_Resize();
    void SaveSizes();
    void ResizeControls();
    void setThemeShade(qint16 red, qint16 green, qint16 blue);
    void adjustPrefsTheme();
    void mnuLight_Click(), mnuDark_Click(), mnuAuto_Click();
    void themeTimer_Timer();
    void setPrefsTooltips();
    void loadPrefsAboutText();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The settings table's rows with their controls; walked by loading, Save and the wiring.
    BoundControls mBound;
    // The tab bar, panels and buttons laid out, and the window's size held around them.
    PrefsFrame mFrame{*this};

    // The icon files in the tab bar now, as shade and size; empty before the first are loaded.
    QString mIconSetLoaded;
};

extern FormSlot<planetPrefs> gblPrefsForm;

// The unit the window's routines report their errors from.
inline constexpr ErrorUnit kPrefsUnit{"planetPrefs", UnitKind::Form};
