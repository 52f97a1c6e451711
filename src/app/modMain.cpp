#include "app/modMain.h"

#include "app/afterFirstFrame.h"
#include "app/commandLineOptions.h"
#include "app/frmTimer.h"
#include "app/programIdentity.h"
#include "app/quitSignals.h"
#include "app/shutdown.h"
#include "app/wiring.h"
#include "core/errorReport.h"
#include "core/globals.h"
#include "display/cfMain.h"
#include "display/cwPlanet.h"
#include "display/mainWindow.h"
#include "display/screen.h"
#include "graphics/graphicsRoot.h"
#include "graphics/shapedForm.h"
#include "graphics/surface/desktopLayer.h"
#include "graphics/x11/x11Window.h"
#include "platform/platform.h"
#include "platform/systemPath.h"
#include "platform/windowsVersion.h"
#include "prefs/window/prefsWindowState.h"
#include "settings/settingsFile.h"
#include "settings/settingsFileState.h"
#include "settings/settingsKeys.h"
#include "settings/storage/temporaryFiles.h"

#include <QApplication>
#include <QSessionManager>
#include <QTextStream>

#include <optional>
#include <utility>

namespace {

constexpr ErrorUnit kUnit{"modMain"};

bool waylandSession()
{
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

// A desktop widget must place its own window, which a Wayland compositor does not allow; the
// X11 platform through XWayland does.
void preferX11UnderWayland()
{
    if (waylandSession() && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM") &&
        qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// Qt ends the process when its platform cannot start; without a display that is a crash, where a
// sentence is owed. The program runs on X11 unless another platform is given by hand, which is
// then Qt's business: a Wayland session without XWayland has no place for it.
std::optional<QString> missingDisplay()
{
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    if (!chosen.isEmpty() && !chosen.startsWith("xcb")) return std::nullopt;
    std::optional<QString> problem = x11::displayProblem();
    if (problem && waylandSession())
        *problem += QStringLiteral(" (this Wayland session offers no X server: is XWayland on?)");
    return problem;
}

// Without a folder for the settings the program would write them at the root of the file system.
std::optional<QString> missingSettingsFolder()
{
    if (!platform().configFolder().isEmpty()) return std::nullopt;
    return QStringLiteral("Zavozi has no folder for its settings: set HOME or XDG_CONFIG_HOME "
                          "to an absolute path.");
}

} // namespace

int Main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    if (const std::optional<CommandLineAnswer> answer = answerWithoutStarting(arguments)) {
        QString output = answer->standardOutput;
        if (arguments == QStringList{QStringLiteral("--help")})
            output += QStringLiteral("Desktop layer here: %1\n")
                          .arg(desktopLayerName(chooseDesktopLayer()));
        QTextStream(stdout) << output << Qt::flush;
        QTextStream(stderr) << answer->standardError << Qt::flush;
        return answer->status;
    }
    if (const std::optional<QString> problem = missingSettingsFolder()) {
        QTextStream(stderr) << *problem << Qt::endl;
        return 1;
    }
    // The picture's own Wayland connection, when the compositor offers the layer shell, is made
    // before Qt chooses its platform: menus and dialogs go on with X11 through XWayland.
    chooseDesktopLayer();
    preferX11UnderWayland();
    if (const std::optional<QString> problem = missingDisplay()) {
        QTextStream(stderr) << "Zavozi needs a graphical X11 display: " << *problem << Qt::endl;
        return 1;
    }
    QApplication application(argc, argv);
    x11::endDisplayCheck();
    setProgramIdentity();
    QApplication::setQuitOnLastWindowClosed(false);
    // Start at logon is the autostart entry's business; a session that restored the widget too
    // would start a second copy, with an argument the program does not take.
    QObject::connect(
        &application, &QGuiApplication::saveStateRequest,
        [](QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); });
    installWiring();
    // A session logging out, Ctrl+C in a terminal and a closed terminal all close the widget the
    // way the Close command does, saving its place.
    closeOnQuitSignals([] { Form_Unload(); });
    main_routine();
    // The loop ended without the close command (the session is ending): windows go before the
    // application object does.
    unloadAllForms(false);
    gblImageWidget.reset();
    gblAboutWidget.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

void main_routine()
{
    attempt(kUnit.site("main_routine"), [] {
        const QString commandLine = platform().commandLine();
        initialiseGlobalVars();
        addImagesToImageList();
        gblClassicThemeCapable = fTestClassicThemeCapable();
        // Start-up reads the settings file once, however many keys it looks up.
        std::optional<OneSettingsReading> settingsReading(std::in_place);
        getToolSettingsFile();
        // Once per start, not per reload: a write killed between its temporary file and the
        // rename left that file behind, and no later write ever takes it up.
        static bool leftoversRemoved = false;
        if (!std::exchange(leftoversRemoved, true))
            removeLeftoverTemporaries(nativePath(gblSettingsFile));
        readSettingsFile(gblSettingsSection, gblSettingsFile);
        createFormOnCurrentDisplay();
        makeVisibleFormElements();
        determineScreenDimensions();
        adjustMainControls();
        mainScreen();
        handleUnhideMode(commandLine);
        if (gblFirstTimeRun == QLatin1String("true")) makeProgramPreferencesAvailable();
        checkFirstTime();
        configureTimers();
        // The message loop runs already when this is a reload.
        FormList& forms = Cairo().forms();
        if (forms.loopDepth() == 0) {
            settingsReading.reset();
            // Nothing on the screen needs the preferences window before it is opened, so the
            // widget's first frame does not wait for loading it; loading settles the stored
            // preferences and lets the window go again.
            cfMain* main = gblMainWindow.peek();
            QWidget* widgetWindow = main && main->planetForm ? main->planetForm->window() : nullptr;
            afterFirstFrame(widgetWindow, [] {
                {
                    const OneSettingsReading oneReading;
                    loadPreferencesHidden();
                }
                setProgramIcon();
                keepPlanetPictureReady();
                if (frmTimer* timers = gblFrmTimer.peek()) timers->primeSettingsCheck();
            });
            forms.runLoop();
        } else {
            loadPreferencesHidden();
            settingsReading.reset();
        }
    });
}

void initialiseGlobalVars()
{
    gblWidgetFolderName = QStringLiteral("\\Zavozi");
    gblSettingsSection = QStringLiteral("Software") + gblWidgetFolderName;

    // A reveal request seen before a reload is not forgotten by it.
    for (const SettingKey& row : settingKeys())
        if (row.global != &gblUnhide) row.global->clear();
    gblSettingsDir.clear();
    gblSettingsFile.clear();

    gblClassicThemeCapable = false;
    gblStoredButtonFaceColour = 0;
    gblWindowsVersionName.clear();
    gblTwipsPerPixelX = gblTwipsPerPixelY = 0;
    gblScreenWidthTwips = gblScreenHeightTwips = 0;
    gblScreenWidthPixels = gblScreenHeightPixels = 0;
    gblOldScreenWidthPixels = gblOldScreenHeightPixels = 0;
    gblShiftPressed = false;
    gblHidingMinutes = 0;
    gblOrientation.clear();
    gblRevealTickCount = 0;
}

void handleUnhideMode(const QString& commandLine)
{
    if (commandLine != QLatin1String("unhide")) return;
    gblUnhide = QStringLiteral("true");
    sPutINISetting(gblSettingsSection, QStringLiteral("unhide"), gblUnhide, gblSettingsFile);
    Form_Unload();
    platform().endProcess(0);
}

void checkFirstTime()
{
    if (gblFirstTimeRun != QLatin1String("true")) return;
    gblFirstTimeRun = QStringLiteral("false");
    // A first run is also what a settings file that could not be read looks like; the flag of
    // the user's file is then not the program's to clear.
    sPutINISettings(gblSettingsSection, {{QStringLiteral("firstTimeRun"), gblFirstTimeRun, true}},
                    gblSettingsFile);
}

void configureTimers()
{
    if (!gblFrmTimer->rotationTimer.isActive()) gblFrmTimer->rotationTimer.start();
    if (!gblFrmTimer->settingsTimer.isActive()) gblFrmTimer->settingsTimer.start();
}
