#include "prefs/window/planetPrefs.h"
#include "prefs/controls/prefsControls.h"
#include "prefs/controls/prefsLayout.h"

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

planetPrefs::planetPrefs()
{
    startInStoredFont();
    startInStoredShade();
    buildControls();
    connectHandlers();
    installTooltips();
    Form_Load();
}

planetPrefs::planetPrefs(ControlsOnly)
{
    buildControls();
}

void planetPrefs::buildControls()
{
    setObjectName(QStringLiteral("planetPrefs"));
    setWindowTitle(QStringLiteral("Zavozi Preferences"));
    setWindowFlags(Qt::Window);
    setMouseTracking(true);
    describePrefsToScreenReaders();

    buildTabBar();
    generalPanel.build(tabOf(PrefsPanel::General).inner);
    configPanel.build(tabOf(PrefsPanel::Config).inner);
    positionPanel.build(tabOf(PrefsPanel::Position).inner);
    fontsPanel.build(tabOf(PrefsPanel::Fonts).inner);
    soundsPanel.build(tabOf(PrefsPanel::Sounds).inner);
    windowPanel.build(tabOf(PrefsPanel::Window).inner);
    developmentPanel.build(tabOf(PrefsPanel::Development).inner);
    aboutPanel.build(tabOf(PrefsPanel::About).panel);
    buildFormButtons();
    buildMenu();
    bindControls();
    nameBoundControls();
    orderKeyboardFocus();
    useReadableFocusRing(this);

    positionTimer = std::make_unique<QTimer>();
    positionTimer->setObjectName(QStringLiteral("positionTimer"));
    positionTimer->setInterval(10000);
    themeTimer = std::make_unique<QTimer>();
    themeTimer->setObjectName(QStringLiteral("themeTimer"));
    themeTimer->setInterval(10000);
}

void planetPrefs::buildFormButtons()
{
    btnSave = named(new QPushButton(QStringLiteral("&Save"), this), "btnSave");
    placeTwips(btnSave, 5980, 9000, 1320, 360);
    btnSave->setEnabled(false);
    btnCancel = named(new QPushButton(QStringLiteral("&Close"), this), "btnCancel");
    placeTwips(btnCancel, 7350, 9000, 1320, 360);
    btnHelp = named(new QPushButton(QStringLiteral("Help"), this), "btnHelp");
    placeTwips(btnHelp, 240, 9000, 1320, 360);
    lblAsterix = label(this, "lblAsterix",
                       QStringLiteral("All controls marked with a * take effect immediately."));
    placeTwips(lblAsterix, 1680, 9000, 4200, 480);
    lblAsterix->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblAsterix->setWordWrap(true);
    chkEnableResizing =
        named(new QCheckBox(QStringLiteral("Enable Corner Resize"), this), "chkEnableResizing");
    placeTwips(chkEnableResizing, 1680, 9000, 4200, 360);
    chkEnableResizing->hide();
}

void planetPrefs::buildMenu()
{
    prefsMnuPopmenu = named(new QMenu(QStringLiteral("The main menu"), this), "prefsMnuPopmenu");
    auto entry = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    mnuAbout = entry(prefsMnuPopmenu, "mnuAbout", QStringLiteral("About Zavozi Cairo widget"));
    prefsMnuPopmenu->addSeparator()->setObjectName(QStringLiteral("blank"));
    mnuCoffee = entry(prefsMnuPopmenu, "mnuCoffee", QStringLiteral("Donate a coffee with KoFi"));
    mnuSupport = entry(prefsMnuPopmenu, "mnuSupport", QStringLiteral("Contact Support"));
    prefsMnuPopmenu->addSeparator()->setObjectName(QStringLiteral("blank3"));
    mnuButton = prefsMnuPopmenu->addMenu(QStringLiteral("Theme Colours"));
    mnuButton->setObjectName(QStringLiteral("mnuButton"));
    mnuButton->menuAction()->setObjectName(QStringLiteral("mnuButton"));
    mnuLight = entry(mnuButton, "mnuLight", QStringLiteral("Light Theme Enable"));
    mnuDark = entry(mnuButton, "mnuDark", QStringLiteral("Dark Theme Enable"));
    mnuAuto = entry(mnuButton, "mnuAuto", QStringLiteral("Auto Theme Selection"));
    for (QAction* shade : {mnuLight, mnuDark, mnuAuto}) shade->setCheckable(true);
    mnuClosePreferences =
        entry(prefsMnuPopmenu, "mnuClosePreferences", QStringLiteral("Close Preferences"));
}

void planetPrefs::connectHandlers()
{
    connectBindings();
    connect(chkEnableResizing, &QCheckBox::stateChanged, this,
            &planetPrefs::chkEnableResizing_Click);
    connect(windowPanel.sliOpacity, &QSlider::sliderPressed, this, &planetPrefs::sliOpacity_Click);

    connect(btnSave, &QPushButton::clicked, this, &planetPrefs::btnSave_Click);
    connect(fontsPanel.btnPrefsFont, &QPushButton::clicked, this, &planetPrefs::btnPrefsFont_Click);
    connect(btnCancel, &QPushButton::clicked, this, &planetPrefs::btnCancel_Click);
    // The same help as the menu's: the compiled file where a viewer is registered, else the pages.
    connect(btnHelp, &QPushButton::clicked, this, [] { mnuHelpHTM_Click(); });
    connect(mnuClosePreferences, &QAction::triggered, this,
            &planetPrefs::mnuClosePreferences_Click);
    connect(positionTimer.get(), &QTimer::timeout, this, &planetPrefs::writePrefsPosition);
    connect(mnuLight, &QAction::triggered, this, &planetPrefs::mnuLight_Click);
    connect(mnuDark, &QAction::triggered, this, &planetPrefs::mnuDark_Click);
    connect(mnuAuto, &QAction::triggered, this, &planetPrefs::mnuAuto_Click);
    connect(themeTimer.get(), &QTimer::timeout, this, &planetPrefs::themeTimer_Timer);
    connectDevelopmentHandlers();
    connectAboutHandlers();

    connectTabBar();
    connectKeyboard();

    offerMenuOn(this);
    // Every panel and inner frame offers the menu, but the Position panel's own frame.
    for (const PrefsTab& tab : tabs) {
        if (tab.panel != tabOf(PrefsPanel::Position).panel) offerMenuOn(tab.panel);
        if (tab.inner) offerMenuOn(tab.inner);
    }
    for (QWidget* watched :
         {static_cast<QWidget*>(aboutPanel.fraScrollbarCover), aboutPanel.txtAboutText->viewport(),
          static_cast<QWidget*>(tabOf(PrefsPanel::About).panel),
          static_cast<QWidget*>(tabOf(PrefsPanel::Position).panel)})
        watched->installEventFilter(this);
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
