/*
 * Lets the user choose the preferences window's font in the platform's font dialog and applies it
 * across a window's controls. btnPrefsFont_Click starts from the stored globals and calls
 * changeFont. That goes through displayFontSelector and fDialogFont to the platform dialog, then
 * restyles the window's children in changeFormFont. The results are stored back into the globals,
 * written to the settings file if it exists, and shown in the font boxes. Each routine runs inside
 * attempt under its own name, so a failure is reported there and the caller continues with its
 * values as they stand.
 */
#include "prefs/prefsFonts.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "core/numberText.h"
#include "platform/platform.h"
#include "prefs/fontRules.h"
#include "prefs/planetPrefs.h"
#include "settings/settingsFile.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace {

// The unit name and kind identify this code's routines in error reports.
constexpr UnitKind kFontsUnitKind = UnitKind::Module;
constexpr const char* kFontsUnit = "modFonts";

// The face the dialog always opens on, the one this window is designed around.
const QString kDialogFace = QStringLiteral("Centurion Light SF");

// Unlike the shared control kinds, pictures count as Other here, so changeFormFont leaves their
// font and colours alone; there is no Slider kind.
enum class ControlKind { Other, CommandButton, TextBearing, ComboBox };

ControlKind kindOf(const QWidget* control)
{
    // Pictures are labels to Qt, and the window's pictures are all PictureBoxes.
    if (qobject_cast<const PictureBox*>(control)) return ControlKind::Other;
    if (qobject_cast<const QPushButton*>(control)) return ControlKind::CommandButton;
    if (qobject_cast<const QComboBox*>(control)) return ControlKind::ComboBox;
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QCheckBox*>(control) ||
        qobject_cast<const QRadioButton*>(control) || qobject_cast<const QLabel*>(control) ||
        qobject_cast<const QGroupBox*>(control) || qobject_cast<const QAbstractItemView*>(control) ||
        qobject_cast<const QTextEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control))
        return ControlKind::TextBearing;
    // Plain frames (the tab buttons, the inner panels), but not the parts of other controls
    // such as a scroll area's viewport or a combo box's list.
    if (control->metaObject() == &QFrame::staticMetaObject) return ControlKind::TextBearing;
    return ControlKind::Other;
}

// Only the Active and Inactive groups are changed. ButtonText is set only for combo boxes, which
// draw their own text in it.
void setTextColour(QWidget* control, const QColor& colour, bool alsoButtonText)
{
    QPalette palette = control->palette();
    // The disabled colours stay the system's, so a disabled control still looks greyed.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, colour);
        palette.setColor(group, QPalette::Text, colour);
        // Only where the control draws its own text in it: set on a frame it would pass down to
        // the command buttons inside.
        if (alsoButtonText) palette.setColor(group, QPalette::ButtonText, colour);
    }
    control->setPalette(palette);
}

} // namespace

void planetPrefs::btnPrefsFont_Click()
{
    attempt(prefsSite("btnPrefsFont_Click"), [this] {
        // Save is enabled before the dialog opens, so it stays enabled even when the dialog is
        // cancelled.
        btnSave->setEnabled(true);

        QString name = gblPrefsFont;
        qint16 size = toInt16(fVal(gblPrefsFontSize));
        bool italics = fTextToBoolean(gblPrefsFontItalics);
        qint32 colour = fTextToLong(gblPrefsFontColour);
        // Underline is not stored: it starts clear every time, as do weight and style.
        bool underline = false;
        qint16 weight = 0, style = 0;
        bool result = false;

        changeFont(this, true, name, size, weight, style, colour, italics, underline, result);

        // Cancelled or not, the values are stored again in their plain spelling.
        gblPrefsFont = name;
        gblPrefsFontSize = QString::number(size);
        gblPrefsFontItalics = italics ? QStringLiteral("True") : QStringLiteral("False");
        gblPrefsFontColour = QString::number(colour);

        // The settings file is written only when it already exists; the globals are updated in any
        // case.
        if (fFExists(gblSettingsFile)) {
            sPutINISetting(gblSettingsSection, QStringLiteral("prefsFont"), gblPrefsFont, gblSettingsFile);
            sPutINISetting(gblSettingsSection, QStringLiteral("prefsFontSize"), gblPrefsFontSize,
                           gblSettingsFile);
            sPutINISetting(gblSettingsSection, QStringLiteral("prefsFontItalics"), gblPrefsFontItalics,
                           gblSettingsFile);
            sPutINISetting(gblSettingsSection, QStringLiteral("PrefsFontColour"), gblPrefsFontColour,
                           gblSettingsFile);
        }

        // An empty name is shown as arial. Only the box shows this; the stored global stays empty.
        if (name.isEmpty()) name = QStringLiteral("arial");
        txtPrefsFont->setText(name);
        QFont shown = txtPrefsFont->font();
        shown.setFamily(name);
        // A size of zero or less keeps the box's current point size.
        if (size > 0) shown.setPointSize(size);
        shown.setItalic(italics);
        txtPrefsFont->setFont(shown);
        setTextColour(txtPrefsFont, colourOf(colour), false);
        txtPrefsFontSize->setText(QString::number(size));
    });
}

void changeFont(QWidget* window, bool applyNow, QString& name, qint16& size, qint16& weight,
                qint16& style, qint32& colour, bool& italics, bool& underline, bool& result)
{
    // These are reset before the dialog, so if it fails or is cancelled result stays false and
    // nothing is applied.
    attempt({"changeFont", kFontsUnit, kFontsUnitKind}, [&] {
        weight = 0;
        style = 0;
        result = false;
        displayFontSelector(name, size, weight, style, colour, italics, underline, result);
        // The window is restyled only after a confirmed choice with a face name, and only when
        // applyNow is set.
        if (result && !name.isEmpty() && applyNow)
            changeFormFont(window, name, size, weight, style, italics, colour);
    });
}

void displayFontSelector(QString& name, qint16& size, qint16& weight, qint16& style, qint32& colour,
                         bool& italics, bool& underline, bool& result)
{
    Q_UNUSED(style);
    attempt({"displayFontSelector", kFontsUnit, kFontsUnitKind}, [&] {
        FontDialogInfo info;
        info.Name = name;
        info.Size = size;
        info.Weight = weight;
        info.Italic = italics;
        info.Underline = underline;
        info.Colour = colour;
        result = fDialogFont(info);
        // On cancel the caller's values are left untouched; a chosen font with no face name
        // becomes times new roman.
        if (!result) return;
        if (info.Name.isEmpty()) info.Name = QStringLiteral("times new roman");
        name = info.Name;
        size = info.Size;
        weight = info.Weight;
        italics = info.Italic;
        underline = info.Underline;
        colour = info.Colour;
    });
}

bool fDialogFont(FontDialogInfo& info)
{
    bool result = false;
    attempt({"fDialogFont", kFontsUnit, kFontsUnitKind}, [&] {
        FontChoice choice;
        // Converts points to pixels at the screen's vertical DPI and stores the result negated: 10
        // pt at 96 DPI is about 13 px, stored as about -13.
        choice.font.height = -fMulDiv(info.Size, platform().logicalDpiY(), 72);
        choice.font.weight = info.Weight;
        choice.font.italic = info.Italic ? 1 : 0;
        choice.font.underline = info.Underline ? 1 : 0;
        // The face passed in is replaced, so the dialog always opens on kDialogFace. On cancel
        // this name is not copied back to the caller.
        info.Name = kDialogFace;
        StringToByte(info.Name, choice.font.faceName);
        choice.colour = info.Colour;

        if (!platform().chooseFont(choice)) return;

        info.Weight = toInt16(choice.font.weight);
        info.Italic = choice.font.italic != 0;
        info.Underline = choice.font.underline != 0;
        info.Name = fByteToString(choice.font.faceName);
        // The dialog reports the size in tenths of a point; it is converted back to points here.
        info.Size = fPointsFromTenths(choice.pointSizeTenths);
        info.Colour = choice.colour;
        result = true;
    });
    return result;
}

void changeFormFont(QWidget* window, const QString& name, qint16 size, qint16 weight, qint16 style,
                    bool italics, qint32 colour)
{
    Q_UNUSED(weight);
    Q_UNUSED(style);
    // Weight and style are ignored. A null window throws ObjectNotSet, which attempt reports.
    attempt({"changeFormFont", kFontsUnit, kFontsUnitKind}, [&] {
        if (!window) throw RuntimeError(Err::ObjectNotSet);
        const QColor textColour = colourOf(colour);
        // findChildren searches all descendants, not just direct children, so controls inside the
        // panels are restyled too.
        const QList<QWidget*> controls = window->findChildren<QWidget*>();
        for (QWidget* control : controls) {
            const ControlKind kind = kindOf(control);
            if (kind == ControlKind::Other) continue;
            QFont font = control->font();
            if (!name.isEmpty()) font.setFamily(name);
            if (size > 0) font.setPointSize(size);
            font.setItalic(italics);
            control->setFont(font);
            // Command buttons get the new font but keep their colours.
            if (kind != ControlKind::CommandButton)
                setTextColour(control, textColour, kind == ControlKind::ComboBox);
        }
    });
}
