/*
 * Builds the hidden window that owns the right-click menu and runs its commands. The constructor
 * adds each entry through entry() and separator(), which name every action; member handlers are
 * connected there, while the help and on-line entries, whose handlers are free functions, are
 * connected by lambdas. Commands that reach layers above the menu go through menuHooks(), and the
 * switches write their state both to the globals and to the settings file. adjustMenuControls()
 * brings the check marks, the edit entry and the hide caption in line with the globals.
 */
#include "menu/menuForm.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "core/numberText.h"
#include "display/cwAbout.h"
#include "display/cwPlanet.h"
#include "display/widgetCommands.h"
#include "graphics/surface/desktopLayer.h"
#include "menu/commandSound.h"
#include "menu/helpForm.h"
#include "menu/links.h"
#include "menu/menuHooks.h"
#include "platform/platform.h"
#include "settings/settingsFile.h"

FormSlot<menuForm> gblMenuForm;

namespace {
// Title of the warnings that openOrWarn shows for a missing folder or editor.
const QString kConfirmationTitle = QStringLiteral("planet Widget Confirmation Message");

// Stores one key under the program's settings section of the settings file.
void writeSetting(const char* key, const QString& value)
{
    sPutINISetting(gblSettingsSection, QString::fromLatin1(key), value, gblSettingsFile);
}

// Hands a folder or file that exists to the desktop; says so when the desktop fails, and warns
// with the path when there is nothing to open.
void openOrWarn(const QString& path, bool exists, const QString& failed, const QString& missing)
{
    if (exists) {
        if (!platform().openWithDesktop(path)) platform().inform(failed, kProgramTitle);
        return;
    }
    // The message is the caller's text, then the path, then the fixed sentence; the callers end
    // their text with " - " so that the path follows it.
    platform().inform(missing + path +
                          QStringLiteral(" It doesn't seem to have a valid working directory set."),
                      kConfirmationTitle, MessageIcon::Warning);
}

} // namespace

menuForm::menuForm()
{
    setObjectName(QStringLiteral("menuForm"));
    // A window of one twip, never shown: it only owns the menu.
    resize(1, 1);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);

    // The menu is a child of this window, so Qt deletes it together with the form.
    mnuMainMenu = new QMenu(QStringLiteral("mainmenu"), this);
    mnuMainMenu->setObjectName(QStringLiteral("mnuMainMenu"));
    // A screen reader names a menu by its window title, which a pop-up menu never shows.
    mnuMainMenu->setAccessibleName(QStringLiteral("Zavozi menu"));

    mnuAbout = entry(mnuMainMenu, "mnuAbout", QStringLiteral("About Zavozi Cairo widget"),
                     &menuForm::mnuAbout_Click);
    mnuBlank5 = separator(mnuMainMenu, "mnuBlank5");
    mnuProgramPreferences =
        entry(mnuMainMenu, "mnuProgramPreferences", QStringLiteral("Widget Preferences"),
              &menuForm::mnuProgramPreferences_Click);
    mnublank1 = separator(mnuMainMenu, "mnublank1");
    // A null handler makes entry() connect nothing; the free function is connected by the lambda
    // below.
    mnuCoffee =
        entry(mnuMainMenu, "mnuCoffee", QStringLiteral("Donate a coffee with KoFi"), nullptr);
    connect(mnuCoffee, &QAction::triggered, this, [] { mnuCoffee_Click(); });
    blank7 = separator(mnuMainMenu, "blank7");
    mnuHelpSplash =
        entry(mnuMainMenu, "mnuHelpSplash", QStringLiteral("Zavozi One-Page Help"), nullptr);
    connect(mnuHelpSplash, &QAction::triggered, this, [] { mnuHelpSplash_Click(); });

    // The submenu and its action both carry the object name, so either can be found by name; its
    // accessible name is its title, as with the main menu.
    mnuOnline = mnuMainMenu->addMenu(QStringLiteral("Online Help and other options"));
    mnuOnline->setObjectName(QStringLiteral("mnuOnline"));
    mnuOnline->menuAction()->setObjectName(QStringLiteral("mnuOnline"));
    mnuOnline->setAccessibleName(mnuOnline->title());
    mnuWidgets = entry(mnuOnline, "mnuWidgets", QStringLiteral("See the other widgets"), nullptr);
    connect(mnuWidgets, &QAction::triggered, this, [] { mnuWidgets_Click(); });
    mnuLatest = entry(mnuOnline, "mnuLatest", QStringLiteral("Download Latest Version from Github"),
                      nullptr);
    connect(mnuLatest, &QAction::triggered, this, [] { mnuLatest_Click(); });
    mnuSupport = entry(mnuOnline, "mnuSupport", QStringLiteral("Contact Support"), nullptr);
    connect(mnuSupport, &QAction::triggered, this, [] { mnuSupport_Click(); });
    mnuFacebook = entry(mnuOnline, "mnuFacebook",
                        QStringLiteral("Chat about the widget on Facebook"), nullptr);
    connect(mnuFacebook, &QAction::triggered, this, [] { mnuFacebook_Click(); });
    mnuHelpHTM = entry(mnuOnline, "mnuHelpHTM", QStringLiteral("Open Help CHM"), nullptr);
    connect(mnuHelpHTM, &QAction::triggered, this, [] { mnuHelpHTM_Click(); });

    blank2 = separator(mnuMainMenu, "blank2");
    mnuAppFolder =
        entry(mnuMainMenu, "mnuAppFolder", QStringLiteral("Reveal Widget in Windows Explorer"),
              &menuForm::mnuAppFolder_Click);
    blank4 = separator(mnuMainMenu, "blank4");
    menuRestart = entry(mnuMainMenu, "menuRestart", QStringLiteral("Reload Widget (F5)"),
                        &menuForm::menuRestart_Click);
    mnuEditWidget = entry(mnuMainMenu, "mnuEditWidget", QStringLiteral("Edit Widget using..."),
                          &menuForm::mnuEditWidget_Click);
    mnuSwitchOff = entry(mnuMainMenu, "mnuSwitchOff", QStringLiteral("Switch off my functions"),
                         &menuForm::mnuSwitchOff_Click);
    mnuTurnFunctionsOn =
        entry(mnuMainMenu, "mnuTurnFunctionsOn", QStringLiteral("Turn all functions ON"),
              &menuForm::mnuTurnFunctionsOn_Click);
    mnuseparator1 = separator(mnuMainMenu, "mnuseparator1");
    mnuLockWidget = entry(mnuMainMenu, "mnuLockWidget", QStringLiteral("Lock Widget"),
                          &menuForm::mnuLockWidget_Click);
    mnuHideWidget = entry(mnuMainMenu, "mnuHideWidget", QStringLiteral("Hide Widget"),
                          &menuForm::mnuHideWidget_Click);
    mnuQuit =
        entry(mnuMainMenu, "mnuQuit", QStringLiteral("Close Widget"), &menuForm::mnuQuit_Click);

    // Entries that carry a check mark at run time.
    for (QAction* checkable : {mnuSwitchOff, mnuTurnFunctionsOn, mnuLockWidget})
        checkable->setCheckable(true);
}

// Appends an action with the caption and gives it the object name; when a handler is given, it
// connects triggered to that member of this form.
QAction* menuForm::entry(QMenu* menu, const char* name, const QString& caption,
                         void (menuForm::*handler)())
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (handler) connect(action, &QAction::triggered, this, handler);
    return action;
}

// Appends a divider and names it, so it can be found by name like the entries.
QAction* menuForm::separator(QMenu* menu, const char* name)
{
    // Entries with an empty caption carry no command; they show as dividers.
    QAction* action = menu->addSeparator();
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

void menuForm::mnuAbout_Click()
{
    aboutClickEvent();
}

void menuForm::mnuProgramPreferences_Click()
{
    if (menuHooks().openPreferences) menuHooks().openPreferences();
}

void menuForm::mnuAppFolder_Click()
{
    const QString folder = platform().programFolder();
    // The program folder is handed to the desktop only if it exists as a folder; otherwise the
    // warning names it.
    openOrWarn(folder, fDirExists(folder), QStringLiteral("Attempt to open folder failed."),
               QStringLiteral("Having a bit of a problem opening a folder for this widget - "));
}

void menuForm::menuRestart_Click()
{
    if (menuHooks().reload) menuHooks().reload();
}

void menuForm::mnuEditWidget_Click()
{
    const QString editor = gblDefaultEditor;
    // The editor must exist as a file before the desktop is asked to open it.
    openOrWarn(editor, fFExists(editor),
               QStringLiteral("Attempt to open the IDE for this widget failed."),
               QStringLiteral("Having a bit of a problem opening an IDE for this widgt - "));
}

void menuForm::mnuSwitchOff_Click()
{
    // Switching off plays no sound, unlike switching on.
    setFunctions(false);
}

void menuForm::mnuTurnFunctionsOn_Click()
{
    playCommandSound(QStringLiteral("ting.wav"));
    setFunctions(true);
}

void menuForm::setFunctions(bool on)
{
    // The two entries always carry opposite marks, so exactly one of them is checked.
    mnuSwitchOff->setChecked(!on);
    mnuTurnFunctionsOn->setChecked(on);
    // adjustMenuControls later treats only the stored text "1" as on.
    gblGaugeFunctions = flagText(on);
    writeSetting("gaugeFunctions", gblGaugeFunctions);
}

void menuForm::mnuLockWidget_Click()
{
    playCommandSound(QStringLiteral("lock.wav"));
    // Any stored value but "1", a greyed box's "2" too, is unlocked to the menu.
    const bool lock = gblPreventDragging != QLatin1String("1");
    // The mark is set before lockWidget runs and the setting is written after it, so the stored
    // value is whatever gblPreventDragging holds once lockWidget returns.
    mnuLockWidget->setChecked(lock);
    lockWidget(lock);
    writeSetting("preventDragging", gblPreventDragging);
}

void menuForm::mnuHideWidget_Click()
{
    hideWidget(true);
}

void menuForm::mnuQuit_Click()
{
    if (menuHooks().close) menuHooks().close();
}

void popUpMainMenu()
{
    // Opens the menu at pointerOnDesktop() without waiting; popup returns at once.
    gblMenuForm->mnuMainMenu->popup(pointerOnDesktop());
}

void popUpMainMenuAt(const QPoint& at)
{
    gblMenuForm->mnuMainMenu->popup(at);
}

void adjustMenuControls()
{
    menuForm& menu = gblMenuForm.get();
    // Only the stored text "1" counts as on; any other value checks Switch off.
    const bool functionsOn = gblGaugeFunctions == QLatin1String("1");
    menu.mnuSwitchOff->setChecked(!functionsOn);
    menu.mnuTurnFunctionsOn->setChecked(functionsOn);
    // The edit entry appears only with debug on ("1") and an editor set; its caption then names
    // the editor, as "Edit Widget using " followed by the path.
    if (gblDebug != QLatin1String("1") || gblDefaultEditor.isEmpty()) {
        menu.mnuEditWidget->setVisible(false);
    } else {
        menu.mnuEditWidget->setText(QStringLiteral("Edit Widget using ") + gblDefaultEditor);
        menu.mnuEditWidget->setVisible(true);
    }
    // Checked for any stored value except "0".
    menu.mnuLockWidget->setChecked(gblPreventDragging != QLatin1String("0"));
    // With 30 minutes the caption becomes "Hide Widget for 30 min."; at 0 or below it is left as
    // it was.
    if (gblHidingMinutes > 0)
        menu.mnuHideWidget->setText(QStringLiteral("Hide Widget for ") +
                                    QString::number(gblHidingMinutes) + QStringLiteral(" min."));
}
