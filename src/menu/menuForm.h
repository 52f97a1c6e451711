#pragma once
// The invisible window that owns the right-click menu, and the menu's commands.

#include "core/formSlot.h"

#include <QAction>
#include <QMenu>
#include <QSize>
#include <QWidget>

class menuForm : public QWidget {
    Q_OBJECT
public:
    menuForm();

    QMenu* mnuMainMenu;
    QAction* mnuAbout;
    QAction* mnuBlank5;
    QAction* mnuProgramPreferences;
    QAction* mnublank1;
    QAction* mnuCoffee;
    QAction* blank7;
    QAction* mnuHelpSplash;
    QMenu* mnuOnline;
    QAction* mnuWidgets;
    QAction* mnuLatest;
    QAction* mnuSupport;
    QAction* mnuFacebook;
    QAction* mnuHelpHTM;
    QAction* blank2;
    QAction* mnuAppFolder;
    QAction* blank4;
    QAction* menuRestart;
    QAction* mnuEditWidget;
    QAction* mnuSwitchOff;
    QAction* mnuTurnFunctionsOn;
    QAction* mnuseparator1;
    QAction* mnuLockWidget;
    QAction* mnuHideWidget;
    QAction* mnuQuit;

    void mnuAbout_Click();
    void mnuProgramPreferences_Click();
    void mnuAppFolder_Click();
    void menuRestart_Click();
    void mnuEditWidget_Click();
    void mnuSwitchOff_Click();
    void mnuTurnFunctionsOn_Click();
    void mnuLockWidget_Click();
    void mnuHideWidget_Click();
    void mnuQuit_Click();

private:
    // The functions switch: its two check marks and the stored setting.
    void setFunctions(bool on);
    QAction* entry(QMenu* menu, const char* name, const QString& caption,
                   void (menuForm::*handler)());
    QAction* separator(QMenu* menu, const char* name);
};

extern FormSlot<menuForm> gblMenuForm;

// Pops the menu up at the pointer.
void popUpMainMenu();
// Pops the menu up at a point of the screen, for the keyboard user.
void popUpMainMenuAt(const QPoint& at);

// The menu's share of adjusting the widget to the settings: the functions switch, the edit entry,
// the lock mark and the hide entry's caption.
void adjustMenuControls();
