#pragma once
// The preferences window: eight panels under a row of tab buttons, a Save button that writes the
// settings and controls that act on the running widget at once. One class; each panel's builder
// and handlers live in a file of its own (panelGeneral.cpp ... panelAbout.cpp), the controls
// bound to settings in one table (storedPreferences.cpp), the frame, tab bar, lifecycle, Save,
// themes, fonts, resizing and tooltips in files of their own.

#include "core/errorReport.h"
#include "core/formSlot.h"
#include "prefs/prefsBinding.h"
#include "prefs/prefsControls.h"
#include "prefs/prefsTabButton.h"
#include "prefs/resizeRules.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QWidget>

#include <array>
#include <utility>
#include <vector>

// The editor box's hint while it is empty: an example of the path it takes.
inline const QString kExampleEditorPath = QStringLiteral("eg. C:\\Zavozi\\CMakeLists.txt");

// One row of the tab bar.
struct PrefsTab {
    QString key;      // as stored in lastSelectedTab
    QString iconStem; // file name stem of its icons
    PrefsTabButton* button = nullptr;
    PictureBox* icon = nullptr;
    PictureBox* iconClicked = nullptr;
    QLabel* caption = nullptr;
    QGroupBox* panel = nullptr;
    QFrame* inner = nullptr; // none on About
    qint32 fixedHeight = 0;
};

class planetPrefs : public QWidget {
    Q_OBJECT
public:
    planetPrefs();
    // The control tree alone: no icons, no handlers, nothing loaded. What opening the window
    // costs is measured against this.
    struct ControlsOnly {};
    explicit planetPrefs(ControlsOnly);
    ~planetPrefs() override;

    // Form level.
    QPushButton* btnSave;
    QPushButton* btnHelp;
    QPushButton* btnCancel;
    QCheckBox* chkEnableResizing;
    QLabel* lblAsterix;
    QTimer positionTimer;
    QTimer themeTimer;

    // Tab buttons.
    QFrame *fraGeneralButton, *fraConfigButton, *fraPositionButton, *fraFontsButton,
        *fraSoundsButton, *fraWindowButton, *fraDevelopmentButton, *fraAboutButton;
    PictureBox *imgGeneral, *imgGeneralClicked, *imgConfig, *imgConfigClicked, *imgPosition,
        *imgPositionClicked, *imgFonts, *imgFontsClicked, *imgSounds, *imgSoundsClicked, *imgWindow,
        *imgWindowClicked, *imgDevelopment, *imgDevelopmentClicked, *imgAbout, *imgAboutClicked;

    // Panels and their inner frames.
    QGroupBox *fraGeneral, *fraConfig, *fraPosition, *fraFonts, *fraSounds, *fraWindow,
        *fraDevelopment, *fraAbout;
    QFrame *fraGeneralInner, *fraConfigInner, *fraPositionInner, *fraFontsInner, *fraSoundsInner,
        *fraWindowInner, *fraDevelopmentInner;

    // General.
    PrefsCheckBox *chkGenStartup, *chkGaugeFunctions;
    // Configuration.
    QSlider* sliGaugeSize;
    QComboBox* cmbScrollWheelDirection;
    PrefsCheckBox *chkEnableTooltips, *chkEnableBalloonTooltips, *chkShowTaskbar;
    QGroupBox* fraAllowShutdowns;
    // Position.
    QComboBox *cmbAspectHidden, *cmbWidgetPosition, *cmbWidgetLandscape, *cmbWidgetPortrait;
    QLineEdit *txtLandscapeHoffset, *txtLandscapeVoffset, *txtPortraitHoffset, *txtPortraitYoffset;
    PrefsCheckBox* chkPreventDragging;
    // Fonts.
    QLineEdit *txtPrefsFont, *txtPrefsFontSize, *txtPrefsFontCurrentSize;
    QPushButton* btnPrefsFont;
    QLabel* lblCurrentFontsTab;
    // Sounds.
    PrefsCheckBox* chkEnableSounds;
    // Window.
    QComboBox* cmbWindowLevel;
    PrefsCheckBox *chkIgnoreMouse, *chkWidgetHidden;
    QSlider* sliOpacity;
    QGroupBox* fraHiding;
    QComboBox* cmbHidingTime;
    // Development.
    QComboBox* cmbDebug;
    QLineEdit *txtDblClickCommand, *txtOpenFile, *txtDefaultEditor;
    QPushButton *btnOpenFile, *btnDefaultEditor;
    QGroupBox* fraDefaultEditor;
    QLabel *lblDebug7, *lblDebug9, *lblGitHub;
    // About.
    QLabel *lblMajorVersion, *lblDotDot, *lblMinorVersion, *lblRevisionNum;
    QPlainTextEdit* txtAboutText;
    QFrame* fraScrollbarCover;
    QPushButton *btnDonate, *btnUpdate, *btnFacebook, *btnAboutDebugInfo;

    // The window's own right-click menu.
    QMenu* prefsMnuPopmenu;
    QAction *mnuAbout, *mnuCoffee, *mnuSupport, *mnuLight, *mnuDark, *mnuAuto, *mnuClosePreferences;
    QMenu* mnuButton;

    // Window state, reset at each load.
    bool prefsLoaded = false;
    bool prefsDynamicSizing = false;
    qint32 prefsFormHeight = 0;
    qint32 prefsIconSize = 600;

    std::array<PrefsTab, 8> tabs;

    // Corner resizing: the layout recorded when it was switched on, which every later scaling
    // starts from, and the client size it was recorded at (twips).
    std::vector<RecordedControl> prefsControlPositions;
    float prefsSavedScaleWidth = 0;
    float prefsSavedScaleHeight = 0;

    // Lifecycle.
    void Form_Load();
    void Form_Unload();
    // Removes the help balloon, whichever control it belongs to.
    void DestroyToolTip();
    bool IsVisible() const;
    void btnCancel_Click();
    void mnuClosePreferences_Click();
    void readPrefsPosition();
    void writePrefsPosition();
    // The window's outer edges and size in twips.
    double leftTwips() const;
    double topTwips() const;
    double widthTwips() const;
    double heightTwips() const;
    void moveTwips(double left, double top);
    // Where the window's outer edges stand when it is centred on the screen, at its present size.
    double centredLeftTwips() const;
    double centredTopTwips() const;
    bool isNormalState() const;

    // Loading: the item lists, then every bound control in the table's order.
    void populatePrefsComboBoxes();
    void adjustPrefsControls();
    // The two loading steps that are no plain pair of control and setting.
    void showStoredFont();
    void samplePosition();

    // Saving.
    void btnSave_Click();

    // The window's font.
    void btnPrefsFont_Click();

    // Immediate controls.
    void chkGenStartup_Click();
    void chkGaugeFunctions_Click();
    void chkEnableTooltips_Click();
    void chkEnableBalloonTooltips_Click();
    void chkShowTaskbar_Click();
    void chkEnableSounds_Click();
    void chkIgnoreMouse_Click();
    void chkPreventDragging_Click();
    void chkWidgetHidden_Click();
    void cmbScrollWheelDirection_Click();
    void cmbAspectHidden_Click();
    void cmbWidgetPosition_Click();
    void cmbWidgetLandscape_Click();
    void cmbWidgetPortrait_Click();
    void cmbWindowLevel_Click();
    void cmbHidingTime_Click();
    void cmbDebug_Click();
    void sliGaugeSize_Change();
    void sliOpacity_Change();
    void sliOpacity_Click();
    void textBox_Change();

    // Development and About panels, the window's menu.
    void btnOpenFile_Click();
    void btnDefaultEditor_Click();
    void lblGitHub_dblClick();
    void lblGitHub_MouseMove();
    void fraDefaultEditor_MouseMove();
    void txtAboutText_MouseDown(Qt::MouseButton button, const QPoint& globalPosition);
    void btnDonate_Click();
    void btnUpdate_Click();
    void btnFacebook_Click();
    void btnAboutDebugInfo_Click();
    void mnuAbout_Click();
    void mnuCoffee_Click();
    void mnuSupport_Click();

    // Tab bar.
    void positionPrefsFramesButtons();
    void setframeHeights();
    void showLastTab();
    void picButtonMouseUpEvent(const PrefsTab& tab);
    // A tab chosen by the mouse or the keyboard: its panel shown, and the focus on the panel's
    // first control, so that no key reaches a control of the panel left behind.
    void chooseTab(const PrefsTab& tab, Qt::FocusReason reason);
    // The panel after (1) or before (-1) the one shown, in the tab bar's order, round at the ends.
    void stepPanel(int step);
    // The tab whose panel is shown; none before the first is.
    const PrefsTab* shownTab() const;
    // After a font change: the tab bar, the panels, the buttons and the window grown or shrunk
    // to hold the text in its new size.
    void fitToText();
    void clearBorderStyle();
    void setIconImagesDark();
    void setIconImagesLight();
    void loadHigherResImages();
    const PrefsTab* tabFor(const QString& key) const;

    // Corner resizing.
    void chkEnableResizing_Click();
    void Form_Resize();
    void SaveSizes();
    void ResizeControls();

    // Themes: the two shades, chosen by hand or following the system's button face.
    void setThemeShade(qint16 red, qint16 green, qint16 blue);
    void setModernThemeColours();
    void setThemeColour();
    void adjustPrefsTheme();
    void mnuLight_Click();
    void mnuDark_Click();
    void mnuAuto_Click();
    void themeTimer_Timer();

    // The tooltip texts of every control; the About panel's version and text.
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

    void startInStoredFont();
    void startInStoredShade();
    void buildControls();
    void buildTabBar();
    void connectTabBar();
    void buildFormButtons();
    void buildGeneral();
    void buildConfig();
    void buildPosition();
    void buildFonts();
    void buildSounds();
    void buildWindow();
    void buildDevelopment();
    void buildAbout();
    void buildMenu();
    void connectHandlers();
    void installTooltips();
    void connectDevelopmentHandlers();
    void connectAboutHandlers();
    // A "..." button: the dialog near the box's path, the choice into the box, and a new file
    // made on request.
    void pickTargetFile(QLineEdit* box, const char* routine);
    void enableSave();
    // Holds the outer window at the width of the tab bar and, while corner resizing is off, at
    // prefsFormHeight, whatever frame the window manager draws around it.
    void fitFrame();
    // Moves the window back where a taller panel or a wider tab bar has pushed it off the screen.
    void keepOnScreen();
    double mOuterWidthTwips = 9090;
    // The client height below the buttons, held whatever the frame; 0 until a tab is chosen.
    double mClientHeightTwips = 0;
    // The frame the window was last held in.
    QSize mFittedFrame;
    // The width the window is held at: the design's, or more where the tab bar needs it.
    double mFixedWidthTwips = kFixedFormWidth;
    // Where the panels start: lower where the tab captions need more than one design line.
    double mPanelTopTwips = 1150;
    // The tab bar, the panels, and Save, Close and Help across, for the window's font.
    void layOutFrame();
    // Each tab button as wide and high as its caption needs; returns the bar's right edge.
    double layOutTabBar();
    // The rows of the About panel, moved apart and widened where their text needs it.
    void fitAboutToText();
    // A panel grid's minimum width (across < 0) or its height at that width, in pixels.
    static int gridMeasure(const PrefsTab& tab, int across);
    // The height a panel of this width needs to show its controls unsqueezed.
    double neededPanelHeight(const PrefsTab& tab, double width) const;
    void placePanel(const PrefsTab& tab, double width, double height);
    // Each panel at its design height, or taller where its grid needs it.
    void fitPanelHeights();
    // Save, Close, Help and the note beside them below the tab's panel.
    void placeFormButtons(const PrefsTab& tab);
    // The lowest of the buttons and the note beside them, in the client area.
    double formButtonsBottom();
    // The window's height held at what the buttons below the panel need.
    void fitHeightToButtons();
    void setIconImages(const QString& shade);
    // A shade picked from the menu: automatic mode off, captions and check marks to match.
    void chooseShade(bool dark);
    // The icon files in the tab bar now, as shade and size; empty before the first are loaded.
    QString mIconSetLoaded;
    // While corner resizing is on: any height, and the width that goes with it.
    void holdCornerShape();
    // After scaling: a text the scaled room cannot hold is made smaller until it fits.
    void fitScaledText();
    void fillPositionBoxes();
    // The horizontal and vertical position boxes of the screen's present orientation.
    std::pair<QLineEdit*, QLineEdit*> currentPositionBoxes() const;
    // Shows the window's right-click menu when a right press lands on one of these.
    void offerMenuOn(QWidget* widget);

    // The keyboard: the window's keys, the tab bar's keys, and the order the Tab key follows.
    void connectKeyboard();
    void orderKeyboardFocus();
    // A screen reader is told which tab is selected.
    void markSelectedTab();
    void focusFirstControl(const PrefsTab& tab, Qt::FocusReason reason);
    void moveAlongTabBar(const PrefsTabButton* from, PrefsTabButton::Move move);
};

extern FormSlot<planetPrefs> gblPrefsForm;

// The unit the window's routines report their errors from.
inline constexpr ErrorUnit kPrefsUnit{"planetPrefs", UnitKind::Form};
