// The two shades of the preferences window, chosen by hand from its menu or following the
// system's button-face colour while automatic mode is on.

#include "prefs/window/planetPrefs.h"
#include "prefs/window/prefsBuildSteps.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "core/numberText.h"
#include "platform/platform.h"
#include "prefs/binding/storedPreferences.h"
#include "prefs/rules/contrastRules.h"
#include "prefs/rules/storedColour.h"
#include "settings/settingsFile.h"

#include <algorithm>

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {

// The button face of the classic look: the modern rule calls it dark.
constexpr qint32 kClassicButtonFace = 13160660;

const QString kAutoOn = QStringLiteral("Auto Theme Enabled - Click to Disable");
const QString kAutoOff = QStringLiteral("Auto Theme Disabled - Click to Enable");

void setBackground(QWidget* control, const QColor& colour, QPalette::ColorRole role)
{
    QPalette palette = control->palette();
    palette.setColor(role, colour);
    control->setPalette(palette);
}

qint32 systemButtonFace()
{
    return colourValue(platform().buttonFaceColour());
}

// The shade the modern rule gives the system's button face.
QString systemShade()
{
    return systemButtonFace() == kClassicButtonFace ? QStringLiteral("dark")
                                                    : QStringLiteral("light");
}

// The shade in force is the one stored.
void storeSkinTheme()
{
    attempt(kPrefsUnit.site("setThemeShade"), [] {
        sPutINISetting(gblSettingsSection, QStringLiteral("skinTheme"), gblSkinTheme,
                       gblSettingsFile);
    });
}

// The colour a chosen font gives the window's text; the stored value is read as loosely as
// anywhere else a number is, since the shade must apply whatever the file holds.
QColor chosenTextColour()
{
    return colourOf(static_cast<qint32>(std::clamp(fVal(gblPrefsFontColour), 0.0, 16777215.0)));
}

// The system's greyed text is made for its own background and all but vanishes on a shade
// (1.2:1 on the dark one), so the shade brings a grey of its own: as faded as it may be while it
// still reads on the shade and on the grounds text boxes and lists keep, and that stays apart
// from a chosen text colour. Set on the window, it reaches every control, whose enabled text
// alone the chosen font colours.
void setGreyedText(QWidget* window, const QColor& shade)
{
    QPalette palette = window->palette();
    // Styles draw a group box's panel a little darker than the window, and anti-aliased
    // strokes come out a little paler than their colour: the grey reads on a ground 5 % darker.
    const QColor grounds[] = {shade, shade.darker(105),
                              palette.color(QPalette::Active, QPalette::Base),
                              palette.color(QPalette::Disabled, QPalette::Base),
                              palette.color(QPalette::Disabled, QPalette::Button)};
    const QColor grey = greyedTextOn(grounds, chosenTextColour());
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText})
        palette.setColor(QPalette::Disabled, role, grey);
    // The hint in an empty box is greyed text as well, and the system draws it half transparent.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::PlaceholderText, grey);
    window->setPalette(palette);
}

// A shade picked from the menu: automatic mode off, captions and check marks to match.
void chooseShade(planetPrefs& window, bool dark)
{
    window.menu.mnuAuto->setText(kAutoOff);
    window.menu.mnuAuto->setChecked(false);
    window.themeTimer->stop();
    gblSkinTheme = dark ? QStringLiteral("dark") : QStringLiteral("light");
    if (dark) window.setThemeShade(212, 208, 199);
    else window.setThemeShade(240, 240, 240);
}

// The shade the system's button face calls for.
void setModernThemeColours(planetPrefs& window)
{
    attempt(kPrefsUnit.site("setModernThemeColours"), [&window] {
        gblSkinTheme = systemShade();
        if (gblSkinTheme == QLatin1String("dark")) window.setThemeShade(212, 208, 199);
        else window.setThemeShade(240, 240, 240);
    });
}

// The shade that goes with the system's look: the button face's with visual styles on, else the
// dark one.
void setThemeColour(planetPrefs& window)
{
    attempt(kPrefsUnit.site("setThemeColour"), [&window] {
        if (platform().visualStylesOn()) {
            setModernThemeColours(window);
            gblStoredButtonFaceColour = 0;
        } else {
            gblSkinTheme = QStringLiteral("dark");
            window.setThemeShade(212, 208, 199);
            gblStoredButtonFaceColour = systemButtonFace();
        }
    });
}

} // namespace

void startInStoredShade(planetPrefs& window)
{
    // The window takes its stored shade before its controls are born, and they inherit it as
    // they are made; given afterwards, it would be handed down to every control in turn. Loading
    // applies the same shade again, which then changes nothing. A stored font colour that cannot
    // be read is reported when loading applies the shade.
    if (gblSkinTheme.isEmpty()) return;
    const QColor colour =
        gblSkinTheme == QLatin1String("dark") ? QColor(212, 208, 199) : QColor(240, 240, 240);
    try {
        setBackground(&window, colour, QPalette::Window);
        window.setAutoFillBackground(true);
        setGreyedText(&window, colour);
    } catch (const RuntimeError&) {
    }
}

void planetPrefs::setThemeShade(qint16 red, qint16 green, qint16 blue)
{
    const QColor colour(red, green, blue);
    // Each step on its own: a control that refuses the colour does not stop the others.
    attempt(kPrefsUnit.site("setThemeShade"), [&] {
        setBackground(this, colour, QPalette::Window);
        setAutoFillBackground(true);
        setGreyedText(this, colour);
    });
    // Check boxes, labels, option buttons and frames draw their background in the window colour
    // they inherit from the window; command buttons draw their face in the button colour, which
    // is set on each of them alone, because combo boxes draw in it too and keep theirs.
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    for (QPushButton* button : buttons)
        attempt(kPrefsUnit.site("setThemeShade"),
                [&] { setBackground(button, colour, QPalette::Button); });
    attempt(kPrefsUnit.site("setThemeShade"), [&] {
        // Only the red component decides which icons and check mark go with the shade. The
        // captions go with the check mark, so the shade in force reads "Enabled" however it
        // came to be applied: stored, chosen by hand or by the automatic rule.
        const bool dark = red == 212;
        menu.mnuLight->setChecked(!dark);
        menu.mnuDark->setChecked(dark);
        menu.mnuDark->setText(dark ? QStringLiteral("Dark Theme Enabled")
                                   : QStringLiteral("Dark Theme Enable"));
        menu.mnuLight->setText(dark ? QStringLiteral("Light Theme Enable")
                                    : QStringLiteral("Light Theme Enabled"));
        if (dark) setIconImagesDark();
        else setIconImagesLight();
    });
    attempt(kPrefsUnit.site("setThemeShade"), [&] {
        setBackground(configPanel.sliGaugeSize, colour, QPalette::Window);
        setBackground(windowPanel.sliOpacity, colour, QPalette::Window);
    });
    attempt(kPrefsUnit.site("setThemeShade"),
            [&] { setBackground(aboutPanel.txtAboutText, colour, QPalette::Base); });
    // Boxes that only show a value are not white like the boxes you type in.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (box->isReadOnly())
            attempt(kPrefsUnit.site("setThemeShade"),
                    [&] { setBackground(box, colour, QPalette::Base); });
    storeSkinTheme();
}

void planetPrefs::themeTimer_Timer()
{
    attempt(kPrefsUnit.site("themeTimer_Timer"), [this] {
        if (systemButtonFace() != gblStoredButtonFaceColour) setThemeColour(*this);
    });
}

void planetPrefs::mnuDark_Click()
{
    attempt(kPrefsUnit.site("mnuDark_Click"), [this] { chooseShade(*this, true); });
}

void planetPrefs::mnuLight_Click()
{
    attempt(kPrefsUnit.site("mnuLight_Click"), [this] { chooseShade(*this, false); });
}

void planetPrefs::mnuAuto_Click()
{
    attempt(kPrefsUnit.site("mnuAuto_Click"), [this] {
        if (themeTimer->isActive()) {
            platform().inform(QStringLiteral("Automatic Theme Selection is now Disabled"),
                              kProgramTitle);
            menu.mnuAuto->setText(kAutoOff);
            menu.mnuAuto->setChecked(false);
            themeTimer->stop();
        } else {
            platform().inform(
                QStringLiteral("Auto Theme Selection Enabled. If the o/s theme changes the "
                               "utility should automatically skin the utility to suit the theme."),
                kProgramTitle);
            menu.mnuAuto->setText(kAutoOn);
            menu.mnuAuto->setChecked(true);
            themeTimer->start();
            setThemeColour(*this);
        }
    });
}

void planetPrefs::adjustPrefsTheme()
{
    attempt(kPrefsUnit.site("adjustPrefsTheme"), [this] {
        if (!gblSkinTheme.isEmpty()) {
            if (gblSkinTheme == QLatin1String("dark")) setThemeShade(212, 208, 199);
            else setThemeShade(240, 240, 240);
        } else if (gblClassicThemeCapable) {
            // Nothing is applied until the first tick, which always finds the colour changed.
            menu.mnuAuto->setText(kAutoOn);
            themeTimer->start();
        } else {
            gblSkinTheme = QStringLiteral("light");
            setModernThemeColours(*this);
        }
    });
}

void settleStoredShade()
{
    // What the window's shade leaves outside it, in the window's order: a stored shade is stored
    // again; with none, the automatic rule chooses one at its first tick in the window, or else
    // the system's shade is chosen and stored.
    attempt(kPrefsUnit.site("adjustPrefsTheme"), [] {
        if (!gblSkinTheme.isEmpty()) {
            storeSkinTheme();
        } else if (!gblClassicThemeCapable) {
            attempt(kPrefsUnit.site("setModernThemeColours"), [] {
                gblSkinTheme = systemShade();
                storeSkinTheme();
            });
        }
    });
}
