/*
 * Builds the preferences window and wires it up. The full constructor settles the stored font and
 * shade on the window, builds the control tree, connects every handler, installs tooltips and only
 * then runs Form_Load. The ControlsOnly constructor stops after the control tree. The controls
 * bound to settings live in mBound, which binds and names them while building, connects their
 * changes while wiring, and loads them again through adjustPrefsControls. Save starts disabled and
 * is turned on through enableSave.
 */
#include "prefs/window/planetPrefs.h"
#include "prefs/controls/prefsControls.h"
#include "prefs/controls/prefsLayout.h"
#include "prefs/window/prefsBuildSteps.h"

#include "menu/helpForm.h"
#include "prefs/controls/readableFocus.h"
#include "prefs/window/prefsAccessibility.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

FormSlot<planetPrefs> gblPrefsForm;

namespace {

// Save, Close and Help below the panels, and the note and check box between them.
void buildFormButtons(planetPrefs& window)
{
    window.btnSave = named(new QPushButton(QStringLiteral("&Save"), &window), "btnSave");
    placeTwips(window.btnSave, 5980, 9000, 1320, 360);
    // Nothing is unsaved when the window opens, so Save waits for enableSave.
    window.btnSave->setEnabled(false);
    window.btnCancel = named(new QPushButton(QStringLiteral("&Close"), &window), "btnCancel");
    placeTwips(window.btnCancel, 7350, 9000, 1320, 360);
    window.btnHelp = named(new QPushButton(QStringLiteral("Help"), &window), "btnHelp");
    placeTwips(window.btnHelp, 240, 9000, 1320, 360);
    window.lblAsterix =
        label(&window, "lblAsterix",
              QStringLiteral("All controls marked with a * take effect immediately."));
    placeTwips(window.lblAsterix, 1680, 9000, 4200, 480);
    window.lblAsterix->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    window.lblAsterix->setWordWrap(true);
    // Placed at the same spot as the note above and hidden, so only the note shows.
    window.chkEnableResizing =
        named(new QCheckBox(QStringLiteral("Enable Corner Resize"), &window), "chkEnableResizing");
    placeTwips(window.chkEnableResizing, 1680, 9000, 4200, 360);
    window.chkEnableResizing->hide();
}

// Shows the window's right-click menu when a right press lands on the widget.
void offerMenuOn(planetPrefs& window, QWidget* widget)
{
    // The property marks the widget for the menu. The window's own presses reach its overridden
    // handlers, so only other widgets need the event filter.
    widget->setProperty("offersMenu", true);
    if (widget != &window) widget->installEventFilter(&window);
}

// The control tree: the tab bar, the panels, the buttons below them and the menu, each
// control bound to its row of the settings table.
void buildControls(planetPrefs& window, BoundControls& bound)
{
    window.setObjectName(QStringLiteral("planetPrefs"));
    window.setWindowTitle(QStringLiteral("Zavozi Preferences"));
    window.setWindowFlags(Qt::Window);
    window.setMouseTracking(true);
    // Installed before any control is made, because the toolkit asks for a control's description
    // as soon as it exists.
    describePrefsToScreenReaders();

    buildTabBar(window);
    window.generalPanel.build(window.tabOf(PrefsPanel::General).inner);
    window.configPanel.build(window.tabOf(PrefsPanel::Config).inner);
    window.positionPanel.build(window.tabOf(PrefsPanel::Position).inner);
    window.fontsPanel.build(window.tabOf(PrefsPanel::Fonts).inner);
    window.soundsPanel.build(window.tabOf(PrefsPanel::Sounds).inner);
    window.windowPanel.build(window.tabOf(PrefsPanel::Window).inner);
    window.developmentPanel.build(window.tabOf(PrefsPanel::Development).inner);
    // The About panel is built into the tab's outer panel, while the others go into its inner
    // frame.
    window.aboutPanel.build(window.tabOf(PrefsPanel::About).panel);
    buildFormButtons(window);
    window.menu.build(&window);
    // Binding comes before naming, and focus order and the focus ring come last, once every
    // control exists.
    bound.bind(window);
    bound.nameControls(window);
    orderKeyboardFocus(window);
    useReadableFocusRing(&window);

    // The timers have no Qt parent; the unique_ptr owns them. Each interval is 10000 ms, ten
    // seconds, and they are started elsewhere.
    window.positionTimer = std::make_unique<QTimer>();
    window.positionTimer->setObjectName(QStringLiteral("positionTimer"));
    window.positionTimer->setInterval(10000);
    window.themeTimer = std::make_unique<QTimer>();
    window.themeTimer->setObjectName(QStringLiteral("themeTimer"));
    window.themeTimer->setInterval(10000);
}

// Every handler, the keyboard, and the right-click menu on the window and its panels.
void connectHandlers(planetPrefs& window, BoundControls& bound)
{
    bound.connectChanges(window);
    QObject::connect(window.chkEnableResizing, &QCheckBox::stateChanged, &window,
                     &planetPrefs::chkEnableResizing_Click);
    // A press on the opacity slider gets its own handler, apart from the value change that
    // bound.connectChanges wires.
    QObject::connect(window.windowPanel.sliOpacity, &QSlider::sliderPressed, &window,
                     &planetPrefs::sliOpacity_Click);

    QObject::connect(window.btnSave, &QPushButton::clicked, &window, &planetPrefs::btnSave_Click);
    QObject::connect(window.fontsPanel.btnPrefsFont, &QPushButton::clicked, &window,
                     &planetPrefs::btnPrefsFont_Click);
    QObject::connect(window.btnCancel, &QPushButton::clicked, &window,
                     &planetPrefs::btnCancel_Click);
    // The same help as the menu's: the compiled file where a viewer is registered, else the pages.
    QObject::connect(window.btnHelp, &QPushButton::clicked, &window, [] { mnuHelpHTM_Click(); });
    QObject::connect(window.menu.mnuClosePreferences, &QAction::triggered, &window,
                     &planetPrefs::mnuClosePreferences_Click);
    // Each tick of the position timer writes the window's place.
    QObject::connect(window.positionTimer.get(), &QTimer::timeout, &window,
                     &planetPrefs::writePrefsPosition);
    QObject::connect(window.menu.mnuLight, &QAction::triggered, &window,
                     &planetPrefs::mnuLight_Click);
    QObject::connect(window.menu.mnuDark, &QAction::triggered, &window,
                     &planetPrefs::mnuDark_Click);
    QObject::connect(window.menu.mnuAuto, &QAction::triggered, &window,
                     &planetPrefs::mnuAuto_Click);
    QObject::connect(window.themeTimer.get(), &QTimer::timeout, &window,
                     &planetPrefs::themeTimer_Timer);
    connectDevelopmentHandlers(window);
    connectAboutHandlers(window);

    connectTabBar(window);
    connectKeyboard(window);

    offerMenuOn(window, &window);
    // Every panel and inner frame offers the menu, but the Position panel's own frame.
    for (const PrefsTab& tab : window.tabs) {
        if (tab.panel != window.tabOf(PrefsPanel::Position).panel) offerMenuOn(window, tab.panel);
        if (tab.inner) offerMenuOn(window, tab.inner);
    }
    // The Position panel's frame is filtered here without the menu mark that the loop above leaves
    // out.
    for (QWidget* watched : {static_cast<QWidget*>(window.aboutPanel.fraScrollbarCover),
                             window.aboutPanel.txtAboutText->viewport(),
                             static_cast<QWidget*>(window.tabOf(PrefsPanel::About).panel),
                             static_cast<QWidget*>(window.tabOf(PrefsPanel::Position).panel)})
        watched->installEventFilter(&window);
}

} // namespace

planetPrefs::planetPrefs()
{
    // The stored font and shade are applied to the window before any control is built.
    startInStoredFont(*this);
    startInStoredShade(*this);
    buildControls(*this, mBound);
    connectHandlers(*this, mBound);
    installTooltips(*this);
    // Loading runs last, after handlers and tooltips are in place.
    Form_Load();
}

planetPrefs::planetPrefs(ControlsOnly)
{
    // No font, shade, handlers, tooltips or loading: only the controls.
    buildControls(*this, mBound);
}

void planetPrefs::enableSave()
{
    btnSave->setEnabled(true);
}

// The eight text boxes take effect at Save.
void planetPrefs::textBox_Change()
{
    enableSave();
}

void planetPrefs::adjustPrefsControls()
{
    // Every bound control is shown again from its stored setting, in the settings table's order.
    mBound.load(*this);
}
