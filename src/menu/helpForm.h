/*
 * Declares the help window with its picture label, and the menu's two help commands.
 */
#pragma once
// The one-page help window and the compiled help file.

#include "core/formSlot.h"

#include <QLabel>
#include <QWidget>

class helpForm : public QWidget {
    Q_OBJECT
public:
    helpForm();

    QLabel* picHelp;
    QLabel* lblBlank;

    void picHelp_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showPictureForScreen();
    // True when the shown picture is the one drawn for dense screens; showPictureForScreen reloads
    // only when this changes or no picture is set.
    bool mPictureIsDense = false;
};

extern FormSlot<helpForm> gblHelpForm;

void mnuHelpSplash_Click();
void mnuHelpHTM_Click();
