// The Fonts panel: the window's font, chosen with the font dialog and stored at once.

#include "prefs/panels/fontsPanel.h"
#include "prefs/controls/prefsLayout.h"
#include "prefs/window/planetPrefs.h"
#include "prefs/window/prefsBuildSteps.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "core/numberText.h"
#include "prefs/binding/storedPreferences.h"
#include "prefs/controls/modFonts.h"
#include "prefs/window/prefsAccessibility.h"
#include "settings/settingsFile.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A box that only shows what the font selector chose: its text can be selected and copied with
// the mouse, but the Tab key passes it by, as there is nothing to type there. It takes the
// window's shade instead of the white of a box to type in (prefsTheme).
void showOnly(QLineEdit* box)
{
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
}

} // namespace

void FontsPanel::build(QWidget* inner)
{
    QGridLayout* layout = grid(inner);
    auto* fontLine = new QWidget(inner);
    auto* line = new QHBoxLayout(fontLine);
    line->setContentsMargins(0, 0, 0, 0);
    txtPrefsFont = textBox(fontLine, "txtPrefsFont", QStringLiteral("Times New Roman"));
    showOnly(txtPrefsFont);
    btnPrefsFont = named(new QPushButton(QStringLiteral("Font"), fontLine), "btnPrefsFont");
    line->addWidget(txtPrefsFont, 1);
    line->addWidget(btnPrefsFont);
    row(layout, label(inner, "lblFontsTab(2)", QStringLiteral("Config Window Font:")), fontLine);
    describe(
        layout,
        note(inner, "lblFontsTab(6)",
             QStringLiteral(
                 "Choose a font to be used for the text in this preferences window alone. *")));
    txtPrefsFontSize = textBox(inner, "txtPrefsFontSize", QStringLiteral("8"));
    showOnly(txtPrefsFontSize);
    txtPrefsFontSize->setMaximumWidth(80);
    row(layout, label(inner, "lblFontsTab(3)", QStringLiteral("Font Size :")), txtPrefsFontSize);
    row(layout, nullptr, note(inner, "lblFontsTab(7)", QStringLiteral("The chosen font size *")));
    lblCurrentFontsTab = label(inner, "lblCurrentFontsTab", QStringLiteral("Current font"));
    txtPrefsFontCurrentSize = textBox(inner, "txtPrefsFontCurrentSize");
    showOnly(txtPrefsFontCurrentSize);
    txtPrefsFontCurrentSize->setMaximumWidth(80);
    row(layout, lblCurrentFontsTab, txtPrefsFontCurrentSize);
    lblCurrentFontsTab->setBuddy(txtPrefsFontCurrentSize);
    txtPrefsFontCurrentSize->setAccessibleName(spokenCaption(lblCurrentFontsTab->text()));
    // Shown only while the window is resized by its corner.
    lblCurrentFontsTab->hide();
    txtPrefsFontCurrentSize->hide();
    describe(layout, note(inner, "lblFontsTab(0)",
                          QStringLiteral(
                              "At the moment the font changes will only affect the preferences "
                              "screen (that you are now using) as the main program has no visual "
                              "text elements that can be adapted to a specific font.")));
    describe(layout,
             note(inner, "lblFontsTab(1)",
                  QStringLiteral(
                      "My preferred font for this utility is Centurion Light SF at 8pt size.")));
    finish(layout);
}

// The stored font on the whole window, when a face is stored; without one the window keeps
// the system's font.
void planetPrefs::showStoredFont()
{
    if (gblPrefsFont.isEmpty()) return;
    const StoredFont stored = storedFont();
    changeFormFont(this, stored.name, stored.size, 0, 0, stored.italics, stored.colour);
}

void startInStoredFont(planetPrefs& window)
{
    // The controls are born in the stored font, so loading finds them in it already: a control
    // given a font after it is built lays itself out anew, and a list box rebuilds its pop-up.
    // A stored font that cannot be read is reported when loading applies it.
    if (gblPrefsFont.isEmpty()) return;
    try {
        const StoredFont stored = storedFont();
        QFont born = window.font();
        born.setFamily(stored.name);
        if (stored.size > 0) born.setPointSize(stored.size);
        born.setItalic(stored.italics);
        window.setFont(born);
    } catch (const RuntimeError&) {
    }
}

void planetPrefs::btnPrefsFont_Click()
{
    attempt(kPrefsUnit.site("btnPrefsFont_Click"), [this] {
        auto [name, size, italics, colour] = fontDialogStart();
        bool underline = false;
        qint16 weight = 0, style = 0;
        bool result = false;

        changeFont(this, true, name, size, weight, style, colour, italics, underline, result);
        // Cancelled, the dialog has changed nothing: no setting, no file, not even Save.
        if (!result) return;
        btnSave->setEnabled(true);

        // Stored in their plain spelling, whatever the file held before.
        gblPrefsFont = name;
        gblPrefsFontSize = QString::number(size);
        gblPrefsFontItalics = italics ? QStringLiteral("True") : QStringLiteral("False");
        gblPrefsFontColour = QString::number(colour);

        // The four together are one change of the file.
        if (fFExists(gblSettingsFile)) {
            sPutINISettings(gblSettingsSection,
                            {{QStringLiteral("prefsFont"), gblPrefsFont},
                             {QStringLiteral("prefsFontSize"), gblPrefsFontSize},
                             {QStringLiteral("prefsFontItalics"), gblPrefsFontItalics},
                             {QStringLiteral("PrefsFontColour"), gblPrefsFontColour}},
                            gblSettingsFile);
        }

        if (name.isEmpty()) name = QStringLiteral("arial");
        fontsPanel.txtPrefsFont->setText(name);
        QFont shown = fontsPanel.txtPrefsFont->font();
        shown.setFamily(name);
        if (size > 0) shown.setPointSize(size);
        shown.setItalic(italics);
        fontsPanel.txtPrefsFont->setFont(shown);
        setControlTextColour(fontsPanel.txtPrefsFont, colourOf(colour), false);
        fontsPanel.txtPrefsFontSize->setText(QString::number(size));
        // The text has a new size: the window grows to hold it, or gives back what it no longer
        // needs.
        fitToText();
    });
}
