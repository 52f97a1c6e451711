/*
 * Builds the preferences window's right-click menu: About, the donation and support entries, a
 * Theme Colours submenu of three shades, and Close, each given an object name. The member pointers
 * stay null until build runs.
 */
#include "prefs/window/prefsMenu.h"

#include "prefs/controls/prefsLayout.h"

#include <QAction>
#include <QMenu>

void PrefsMenu::build(QWidget* window)
{
    // Parented to the window, which in Qt deletes the menu along with itself.
    prefsMnuPopmenu = named(new QMenu(QStringLiteral("The main menu"), window), "prefsMnuPopmenu");
    // Adds a captioned entry to the given menu, names it, and hands it back so the member keeps
    // it.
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
    // Each shade can show a tick, but nothing here makes the three exclusive.
    for (QAction* shade : {mnuLight, mnuDark, mnuAuto}) shade->setCheckable(true);
    mnuClosePreferences =
        entry(prefsMnuPopmenu, "mnuClosePreferences", QStringLiteral("Close Preferences"));
}
