// The Development panel: debugging on or off, the double-click command, the file to open, the
// default editor with their file pickers, and the link to the source.

#include "prefs/panels/developmentPanel.h"
#include "prefs/controls/prefsLayout.h"
#include "prefs/window/planetPrefs.h"
#include "prefs/window/prefsBuildSteps.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "menu/links.h"
#include "platform/platform.h"
#include "platform/systemPath.h"
#include "prefs/controls/eventHook.h"
#include "prefs/controls/prefsLink.h"
#include "prefs/controls/selectTargetFile.h"
#include "prefs/rules/contrastRules.h"
#include "prefs/rules/oneLineText.h"
#include "settings/settingsFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

// The editor box's hint while it is empty: an example of the path it takes.
const QString kExampleEditorPath = QStringLiteral("eg. C:\\Zavozi\\CMakeLists.txt");

void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Makes the chosen file, empty. One already there, made meanwhile, is left untouched.
void createEmptyFile(const QString& path)
{
    const QString native = nativePath(path);
    QFile file(native);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return;
    if (!QFileInfo(native).dir().exists()) throw RuntimeError(Err::PathNotFound);
    if (!QFileInfo::exists(native)) throw RuntimeError(Err::PathFileAccess);
}

// A "..." button: the dialog near the box's path, the choice into the box, and a new file made
// on request.
void pickTargetFile(QLineEdit* box, const char* routine)
{
    // Each step reports its own failure and the next one still runs.
    const ErrorSite here = kPrefsUnit.site(routine);
    QString chosen;
    attempt(here, [&] { chosen = selectTargetFile(box->text()); });
    if (!fitsOneLine(chosen)) {
        refuseMultiLineText(chosen);
        return;
    }
    attempt(here, [&] {
        if (!chosen.isEmpty()) box->setText(chosen);
    });
    if (chosen.isEmpty() || fFExists(chosen)) return;
    bool create = false;
    attempt(here, [&] {
        create = platform().askYesNo(
            QStringLiteral(
                "The file doesn't currently exist, do you want me to create the chosen file, ") +
                QStringLiteral("   -  are you sure?"),
            kProgramTitle, MessageIcon::None);
    });
    if (create) attempt(here, [&] { createEmptyFile(chosen); });
}

} // namespace

void DevelopmentPanel::build(QWidget* inner)
{
    QGridLayout* layout = grid(inner);
    cmbDebug = list(inner, "cmbDebug");
    row(layout, label(inner, "lblDebug(0)", QStringLiteral("Debug :")), cmbDebug);
    describe(
        layout,
        note(
            inner, "lblDebug(2)",
            QStringLiteral(
                "Turning on the debugging will provide extra information in the debug window.  *")));
    txtDblClickCommand = textBox(inner, "txtDblClickCommand");
    row(layout, label(inner, "lblDebug(1)", QStringLiteral("DblClick Command :")),
        txtDblClickCommand);
    describe(layout,
             note(inner, "lblDebug(5)",
                  QStringLiteral("Default command to run when the stamp receives a double-click eg "
                                 "%SystemRoot%/system32/ncpa.cpl")));

    // A path box with its browse button.
    auto browse = [](QWidget* parent, QLineEdit* box, QPushButton* button) {
        auto* holder = new QWidget(parent);
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        box->setParent(holder);
        button->setParent(holder);
        line->addWidget(box, 1);
        line->addWidget(button);
        return holder;
    };
    txtOpenFile = textBox(inner, "txtOpenFile");
    btnOpenFile = named(new QPushButton(QStringLiteral("..."), inner), "btnOpenFile");
    btnOpenFile->setAccessibleName(QStringLiteral("Choose the file to open"));
    row(layout, label(inner, "lblDebug(4)", QStringLiteral("Open File :")),
        browse(inner, txtOpenFile, btnOpenFile));
    describe(layout, note(inner, "lblConfigurationTab(6)",
                          QStringLiteral(
                              "Shift+double-clicking on the widget image will open this file. ")));

    fraDefaultEditor = named(new QGroupBox(inner), "fraDefaultEditor");
    fraDefaultEditor->setFlat(true);
    fraDefaultEditor->setMouseTracking(true);
    QGridLayout* editor = grid(fraDefaultEditor);
    editor->setContentsMargins(0, 0, 0, 0);
    txtDefaultEditor = textBox(fraDefaultEditor, "txtDefaultEditor");
    txtDefaultEditor->setPlaceholderText(kExampleEditorPath);
    btnDefaultEditor =
        named(new QPushButton(QStringLiteral("..."), fraDefaultEditor), "btnDefaultEditor");
    btnDefaultEditor->setAccessibleName(QStringLiteral("Choose the default editor"));
    lblDebug7 = label(fraDefaultEditor, "lblDebug(7)", QStringLiteral("Default Editor :"));
    row(editor, lblDebug7, browse(fraDefaultEditor, txtDefaultEditor, btnDefaultEditor));
    lblDebug9 = note(fraDefaultEditor, "lblDebug(9)",
                     QStringLiteral("Development ONLY: Enter the path here to the project file of "
                                    "this widget's source code. The function works only when the "
                                    "source code is unpacked locally and DEBUG is ON."));
    describe(editor, lblDebug9);
    layout->addWidget(fraDefaultEditor, layout->rowCount(), 0, 1, 2);

    lblGitHub = named(new PrefsLink(QStringLiteral("You can find the code for Zavozi Widget on "
                                                   "github, visit by double-clicking this link: ") +
                                        QStringLiteral(ZAVOZI_URL_SOURCE),
                                    inner),
                      "lblGitHub");
    describe(layout, lblGitHub);
    finish(layout);
}

void connectDevelopmentHandlers(planetPrefs& window)
{
    const DevelopmentPanel& panel = window.developmentPanel;
    QObject::connect(panel.btnOpenFile, &QPushButton::clicked, &window,
                     &planetPrefs::btnOpenFile_Click);
    QObject::connect(panel.btnDefaultEditor, &QPushButton::clicked, &window,
                     &planetPrefs::btnDefaultEditor_Click);
    // Opened by a double-click, Enter or Space, or a screen reader.
    QObject::connect(panel.lblGitHub, &PrefsLink::opened, &window,
                     &planetPrefs::lblGitHub_dblClick);
    panel.lblGitHub->setMouseTracking(true);
    EventHook::install(panel.lblGitHub, [&window](QEvent* event) {
        switch (event->type()) {
        case QEvent::MouseMove: window.lblGitHub_MouseMove(); return false;
        case QEvent::Leave:
            // The link sits outside the editor frame here, so leaving it is what ends the hover.
            window.fraDefaultEditor_MouseMove();
            return false;
        default: return false;
        }
    });
    EventHook::install(panel.fraDefaultEditor, [&window](QEvent* event) {
        if (event->type() == QEvent::MouseMove) window.fraDefaultEditor_MouseMove();
        return false;
    });
}

void planetPrefs::btnOpenFile_Click()
{
    pickTargetFile(developmentPanel.txtOpenFile, "btnOpenFile_Click");
}

void planetPrefs::btnDefaultEditor_Click()
{
    pickTargetFile(developmentPanel.txtDefaultEditor, "btnDefaultEditor_Click");
}

void planetPrefs::lblGitHub_dblClick()
{
    attempt(kPrefsUnit.site("lblGitHub_dblClick"), [] {
        askAndOpen(
            QStringLiteral(
                "This option opens a browser window and take you straight to Github. Proceed?"),
            ZAVOZI_URL_SOURCE);
    });
}

void planetPrefs::lblGitHub_MouseMove()
{
    attempt(kPrefsUnit.site("lblGitHub_MouseMove"), [this] {
        // The system's highlight blue reads at 2.4:1 on the dark shade: it is deepened until
        // the link reads as text does on whichever shade is in force, on the panel's ground a
        // little darker than the window, as styles draw it.
        QLabel* link = developmentPanel.lblGitHub;
        const QColor ground = link->palette().color(QPalette::Window).darker(105);
        setTextColour(link, readableOn(QApplication::palette().color(QPalette::Highlight), ground,
                                       kTextContrast));
    });
}

void planetPrefs::fraDefaultEditor_MouseMove()
{
    attempt(kPrefsUnit.site("fraDefaultEditor_MouseMove"), [this] {
        setTextColour(developmentPanel.lblGitHub,
                      QApplication::palette().color(QPalette::ButtonText));
    });
}

void planetPrefs::cmbDebug_Click()
{
    attempt(kPrefsUnit.site("cmbDebug_Click"), [this] {
        enableSave();
        const bool on = developmentPanel.cmbDebug->currentIndex() == 1;
        for (QWidget* editor : {static_cast<QWidget*>(developmentPanel.txtDefaultEditor),
                                static_cast<QWidget*>(developmentPanel.btnDefaultEditor),
                                static_cast<QWidget*>(developmentPanel.lblDebug7),
                                static_cast<QWidget*>(developmentPanel.lblDebug9)})
            editor->setEnabled(on);
        // The example is the box's hint, never its text: a Save with debugging off must not
        // write it over the stored path.
        developmentPanel.txtDefaultEditor->setText(gblDefaultEditor);
    });
}
