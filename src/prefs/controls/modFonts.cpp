#include "prefs/controls/modFonts.h"

#include "core/errorReport.h"
#include "core/numberText.h"
#include "platform/platform.h"
#include "prefs/controls/prefsControls.h"
#include "prefs/rules/fontRules.h"

#include <QFont>
#include <QFontInfo>
#include <QWidget>

namespace {

constexpr ErrorUnit kFontsUnit{"modFonts"};

// The face the window is designed around.
const QString kDialogFace = QStringLiteral("Centurion Light SF");

// The family the controls draw for a stored face name: a name not installed as written (the
// default "times new roman" on most desktops) resolves to another family, and the dialog, which
// lists only installed families, would otherwise open on a face of its own choosing.
QString drawnFamily(const QString& name, qint16 size, bool italics)
{
    QFont font;
    font.setFamily(name);
    if (size > 0) font.setPointSize(size);
    font.setItalic(italics);
    const QString family = QFontInfo(font).family();
    return family.isEmpty() ? name : family;
}

} // namespace

void setControlTextColour(QWidget* control, const QColor& colour, bool alsoButtonText)
{
    QPalette palette = control->palette();
    // The disabled colours stay those the window's shade gives, so a greyed control still looks
    // greyed, and reads, whatever colour the enabled text takes.
    bool shown = true;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            // Only where the control draws its own text in it: set on a frame it would pass down
            // to the command buttons inside.
            if (role == QPalette::ButtonText && !alsoButtonText) continue;
            shown = shown && palette.color(group, role) == colour;
            palette.setColor(group, role, colour);
        }
    }
    // A control that shows the colour already is left alone: a palette given to a control is
    // handed down to everything inside it, which costs the most of loading the window's font.
    if (!shown) control->setPalette(palette);
}

void changeFont(QWidget* window, bool applyNow, QString& name, qint16& size, qint16& weight,
                qint16& style, qint32& colour, bool& italics, bool& underline, bool& result)
{
    attempt(kFontsUnit.site("changeFont"), [&] {
        weight = 0;
        style = 0;
        result = false;
        displayFontSelector(name, size, weight, style, colour, italics, underline, result);
        if (result && !name.isEmpty() && applyNow)
            changeFormFont(window, name, size, weight, style, italics, colour);
    });
}

void displayFontSelector(QString& name, qint16& size, qint16& weight, qint16& style, qint32& colour,
                         bool& italics, bool& underline, bool& result)
{
    Q_UNUSED(style);
    attempt(kFontsUnit.site("displayFontSelector"), [&] {
        FontDialogInfo info;
        info.Name = name;
        info.Size = size;
        info.Weight = weight;
        info.Italic = italics;
        info.Underline = underline;
        info.Colour = colour;
        result = fDialogFont(info);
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
    attempt(kFontsUnit.site("fDialogFont"), [&] {
        FontChoice choice;
        choice.font.height = -fMulDiv(info.Size, platform().logicalDpiY(), 72);
        choice.font.weight = info.Weight;
        choice.font.italic = info.Italic ? 1 : 0;
        choice.font.underline = info.Underline ? 1 : 0;
        // The dialog opens on the font in use, on the face the controls draw for it; with none
        // stored, on the face the window is designed around.
        if (info.Name.isEmpty()) info.Name = kDialogFace;
        const QString drawn = drawnFamily(info.Name, info.Size, info.Italic);
        StringToByte(drawn, choice.font.faceName);
        choice.colour = info.Colour;

        if (!platform().chooseFont(choice)) return;

        const QString face = fByteToString(choice.font.faceName);
        const qint16 size = fPointsFromTenths(choice.pointSizeTenths);
        const bool italic = choice.font.italic != 0;
        // OK on the font it opened on changes nothing: the stored name stays, even where it
        // names the face in other words.
        const bool unchanged = face.compare(drawn, Qt::CaseInsensitive) == 0 && size == info.Size &&
                               italic == info.Italic;
        info.Weight = toInt16(choice.font.weight);
        info.Italic = italic;
        info.Underline = choice.font.underline != 0;
        if (!unchanged) info.Name = face;
        info.Size = size;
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
    attempt(kFontsUnit.site("changeFormFont"), [&] {
        if (!window) throw RuntimeError(Err::ObjectNotSet);
        const QColor textColour = colourOf(colour);
        const QList<QWidget*> controls = window->findChildren<QWidget*>();
        for (QWidget* control : controls) {
            const ControlKind kind = controlKindOf(control);
            // Pictures and sliders show no text of their own.
            if (kind == ControlKind::Other || kind == ControlKind::Picture ||
                kind == ControlKind::Slider)
                continue;
            QFont font = control->font();
            if (!name.isEmpty()) font.setFamily(name);
            if (size > 0) font.setPointSize(size);
            font.setItalic(italics);
            // A control already in the font is left alone: a list box told of a new font
            // rebuilds its whole pop-up.
            if (font != control->font()) control->setFont(font);
            // A plain frame draws its line in the text colour: coloured, it would pass the colour
            // on to the selected tab's box.
            if (kind != ControlKind::CommandButton && kind != ControlKind::PlainFrame)
                setControlTextColour(control, textColour, kind == ControlKind::ComboBox);
        }
    });
}
