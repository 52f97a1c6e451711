// The two shades of the preferences window, chosen by hand from its menu or following the
// system's button-face colour while automatic mode is on.

#include "prefs/planetPrefs.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "platform/platform.h"
#include "prefs/storedColour.h"
#include "settings/settingsFile.h"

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

} // namespace

void planetPrefs::setThemeShade(qint16 red, qint16 green, qint16 blue)
{
    const QColor colour(red, green, blue);
    // Each step on its own: a control that refuses the colour does not stop the others.
    attempt(kPrefsUnit.site("setThemeShade"), [&] {
        setBackground(this, colour, QPalette::Window);
        setAutoFillBackground(true);
    });
    // Check boxes, labels, option buttons and frames draw their background in the window colour
    // they inherit from the window; command buttons draw their face in the button colour, which
    // is set on each of them alone, because combo boxes draw in it too and keep theirs.
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    for (QPushButton* button : buttons)
        attempt(kPrefsUnit.site("setThemeShade"),
                [&] { setBackground(button, colour, QPalette::Button); });
    attempt(kPrefsUnit.site("setThemeShade"), [&] {
        // Only the red component decides which icons and check mark go with the shade.
        const bool dark = red == 212;
        mnuLight->setChecked(!dark);
        mnuDark->setChecked(dark);
        if (dark) setIconImagesDark();
        else setIconImagesLight();
    });
    attempt(kPrefsUnit.site("setThemeShade"), [&] {
        setBackground(sliGaugeSize, colour, QPalette::Window);
        setBackground(sliOpacity, colour, QPalette::Window);
    });
    attempt(kPrefsUnit.site("setThemeShade"),
            [&] { setBackground(txtAboutText, colour, QPalette::Base); });
    attempt(kPrefsUnit.site("setThemeShade"), [] {
        sPutINISetting(gblSettingsSection, QStringLiteral("skinTheme"), gblSkinTheme,
                       gblSettingsFile);
    });
}

void planetPrefs::setModernThemeColours()
{
    attempt(kPrefsUnit.site("setModernThemeColours"), [this] {
        gblSkinTheme = systemButtonFace() == kClassicButtonFace ? QStringLiteral("dark")
                                                                : QStringLiteral("light");
        if (gblSkinTheme == QLatin1String("dark")) setThemeShade(212, 208, 199);
        else setThemeShade(240, 240, 240);
    });
}

void planetPrefs::setThemeColour()
{
    attempt(kPrefsUnit.site("setThemeColour"), [this] {
        if (platform().visualStylesOn()) {
            setModernThemeColours();
            mnuDark->setText(QStringLiteral("Dark Theme Enable"));
            mnuLight->setText(QStringLiteral("Light Theme Enabled"));
            gblStoredButtonFaceColour = 0;
        } else {
            gblSkinTheme = QStringLiteral("dark");
            setThemeShade(212, 208, 199);
            gblStoredButtonFaceColour = systemButtonFace();
            mnuDark->setText(QStringLiteral("Dark Theme Enabled"));
            mnuLight->setText(QStringLiteral("Light Theme Enable"));
        }
    });
}

void planetPrefs::themeTimer_Timer()
{
    attempt(kPrefsUnit.site("themeTimer_Timer"), [this] {
        if (systemButtonFace() != gblStoredButtonFaceColour) setThemeColour();
    });
}

void planetPrefs::chooseShade(bool dark)
{
    mnuAuto->setText(kAutoOff);
    mnuAuto->setChecked(false);
    mnuDark->setText(dark ? QStringLiteral("Dark Theme Enabled")
                          : QStringLiteral("Dark Theme Enable"));
    mnuLight->setText(dark ? QStringLiteral("Light Theme Enable")
                           : QStringLiteral("Light Theme Enabled"));
    themeTimer.stop();
    gblSkinTheme = dark ? QStringLiteral("dark") : QStringLiteral("light");
    if (dark) setThemeShade(212, 208, 199);
    else setThemeShade(240, 240, 240);
}

void planetPrefs::mnuDark_Click()
{
    attempt(kPrefsUnit.site("mnuDark_Click"), [this] { chooseShade(true); });
}

void planetPrefs::mnuLight_Click()
{
    attempt(kPrefsUnit.site("mnuLight_Click"), [this] { chooseShade(false); });
}

void planetPrefs::mnuAuto_Click()
{
    attempt(kPrefsUnit.site("mnuAuto_Click"), [this] {
        if (themeTimer.isActive()) {
            platform().inform(QStringLiteral("Automatic Theme Selection is now Disabled"),
                              kProgramTitle);
            mnuAuto->setText(kAutoOff);
            mnuAuto->setChecked(false);
            themeTimer.stop();
        } else {
            platform().inform(
                QStringLiteral("Auto Theme Selection Enabled. If the o/s theme changes the "
                               "utility should automatically skin the utility to suit the theme."),
                kProgramTitle);
            mnuAuto->setText(kAutoOn);
            mnuAuto->setChecked(true);
            themeTimer.start();
            setThemeColour();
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
            mnuAuto->setText(kAutoOn);
            themeTimer.start();
        } else {
            gblSkinTheme = QStringLiteral("light");
            setModernThemeColours();
        }
    });
}
