// The Development panel: the file pickers of the two path boxes and the link to the source.

#include "prefs/planetPrefs.h"

#include "core/errorReport.h"
#include "menu/links.h"
#include "platform/platform.h"
#include "platform/systemPath.h"
#include "prefs/eventHook.h"
#include "prefs/selectTargetFile.h"
#include "settings/settingsFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>

namespace {

void setTextColour(QLabel* label, const QColor& colour)
{
    // Setting the colour without a group changes WindowText in every colour group of the label's
    // palette, disabled included.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Makes the chosen file, empty. One already there, made meanwhile, is left untouched.
void createEmptyFile(const QString& path)
{
    // NewOnly makes the open fail when the file already exists. The checks below then tell the
    // cases apart: a missing folder gives PathNotFound, a file that still isn't there gives
    // PathFileAccess, and a file that exists returns quietly.
    const QString native = nativePath(path);
    QFile file(native);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return;
    if (!QFileInfo(native).dir().exists()) throw RuntimeError(Err::PathNotFound);
    if (!QFileInfo::exists(native)) throw RuntimeError(Err::PathFileAccess);
}

} // namespace

void planetPrefs::connectDevelopmentHandlers()
{
    // Both browse buttons go to pickTargetFile with their own text box. Every hook below returns
    // false, so the link and the frame still get their events.
    connect(btnOpenFile, &QPushButton::clicked, this, &planetPrefs::btnOpenFile_Click);
    connect(btnDefaultEditor, &QPushButton::clicked, this, &planetPrefs::btnDefaultEditor_Click);
    // Without mouse tracking, MouseMove arrives only while a button is held, and the hover colour
    // would never show.
    lblGitHub->setMouseTracking(true);
    EventHook::install(lblGitHub, [this](QEvent* event) {
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) lblGitHub_dblClick();
            return false;
        case QEvent::MouseMove:
            lblGitHub_MouseMove();
            return false;
        case QEvent::Leave:
            // The link sits outside the editor frame here, so leaving it is what ends the hover.
            fraDefaultEditor_MouseMove();
            return false;
        default:
            return false;
        }
    });
    EventHook::install(fraDefaultEditor, [this](QEvent* event) {
        if (event->type() == QEvent::MouseMove) fraDefaultEditor_MouseMove();
        return false;
    });
}

void planetPrefs::btnOpenFile_Click()
{
    pickTargetFile(txtOpenFile, "btnOpenFile_Click");
}

void planetPrefs::btnDefaultEditor_Click()
{
    pickTargetFile(txtDefaultEditor, "btnDefaultEditor_Click");
}

void planetPrefs::pickTargetFile(QLineEdit* box, const char* routine)
{
    // Each step reports its own failure and the next one still runs.
    const ErrorSite here = prefsSite(routine);
    QString chosen;
    attempt(here, [&] { chosen = selectTargetFile(box->text()); });
    attempt(here, [&] {
        if (!chosen.isEmpty()) box->setText(chosen);
    });
    // An empty choice leaves the box as it was and asks nothing; a file that already exists needs
    // no question.
    if (chosen.isEmpty() || fFExists(chosen)) return;
    bool create = false;
    attempt(here, [&] {
        create = platform().askYesNo(
            QStringLiteral("The file doesn't currently exist, do you want me to create the chosen file, ") +
                QStringLiteral("   -  are you sure?"),
            kProgramTitle, MessageIcon::None);
    });
    // The file is created only after a yes. If asking fails, create stays false.
    if (create) attempt(here, [&] { createEmptyFile(chosen); });
}

void planetPrefs::lblGitHub_dblClick()
{
    attempt(prefsSite("lblGitHub_dblClick"), [] {
        askAndOpen(QStringLiteral("This option opens a browser window and take you straight to Github. Proceed?"),
                   ZAVOZI_URL_SOURCE);
    });
}

void planetPrefs::lblGitHub_MouseMove()
{
    // The hover colour is the system highlight; fraDefaultEditor_MouseMove puts back the button
    // text colour.
    attempt(prefsSite("lblGitHub_MouseMove"),
            [this] { setTextColour(lblGitHub, QApplication::palette().color(QPalette::Highlight)); });
}

void planetPrefs::fraDefaultEditor_MouseMove()
{
    attempt(prefsSite("fraDefaultEditor_MouseMove"),
            [this] { setTextColour(lblGitHub, QApplication::palette().color(QPalette::ButtonText)); });
}
