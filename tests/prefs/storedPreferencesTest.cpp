// Start-up settles the stored preferences without building the preferences window. What it
// leaves behind must be exactly what loading the window unseen and letting it go leaves: the
// settings file, the messages, the globals and the widget.

#include "prefsFixture.h"

#include "app/frmTimer.h"
#include "display/cwPlanet.h"
#include "display/mainWindow.h"
#include "prefs/binding/storedPreferences.h"
#include "settings/settingsKeys.h"

namespace {

// Everything both start-up paths leave behind, compared field by field by the defaulted equality.
struct Outcome {
    QByteArray file;
    QStringList messages;
    QStringList globals;
    QString widget;
    // Whether gblPrefsForm still holds a window after the path has run.
    bool windowHeld = false;

    bool operator==(const Outcome&) const = default;
};

// Printed when the comparison fails, with each part labelled so the two outcomes can be compared
// line by line.
void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << "\nfile:\n"
         << outcome.file.toStdString() << "\nmessages:\n"
         << outcome.messages.join(QStringLiteral("\n---\n")).toStdString()
         << "\nglobals: " << outcome.globals.join(QLatin1Char(' ')).toStdString()
         << "\nwidget: " << outcome.widget.toStdString() << "\nwindow held: " << outcome.windowHeld;
}

struct SettleCase {
    const char* name;
    const char* lines;
};

// Each row is appended to a settings section that marks the first run as done; several rows hold
// out-of-range or unreadable values.
const SettleCase kSettleCases[] = {
    {"every key missing", ""},
    {"a returning user",
     "gaugeSize=50\r\nopacity=80\r\nscrollWheelDirection=1\r\nskinTheme=dark\r\n"
     "lastSelectedTab=window\r\npreventDragging=1\r\nignoreMouse=1\r\nenableBalloonTooltips=1\r\n"
     "formXPos=1500\r\nformYPos=2250\r\n"},
    {"boxes greyed",
     "showTaskbar=2\r\nenableBalloonTooltips=2\r\nignoreMouse=2\r\npreventDragging=2\r\n"
     "widgetHidden=2\r\n"},
    {"hiding time", "hidingTime=2\r\n"},
    {"hidden in landscape", "aspectHidden=2\r\n"},
    {"hidden in portrait", "aspectHidden=1\r\n"},
    {"unlocked", "preventDragging=0\r\n"},
    {"slider values at their ends", "gaugeSize=5\r\nopacity=20\r\n"},
    {"slider values as decimals", "gaugeSize=130.4\r\nopacity=55.6\r\n"},
    {"no item chosen", "windowLevel=-1\r\nhidingTime=-1\r\n"},
    {"one value refused", "windowLevel=7\r\n"},
    {"several values refused",
     "windowLevel=7\r\nopacity=150\r\ngaugeSize=300\r\nstartup=3\r\ndebug=5\r\n"},
    {"a value too large for any control", "opacity=99999999999\r\nenableSounds=70000\r\n"},
    {"a font that reads",
     "prefsFont=Arial\r\nprefsFontSize=12\r\nprefsFontItalics=True\r\nprefsFontColour=255\r\n"},
    {"a font that does not read",
     "prefsFont=Arial\r\nprefsFontSize=12\r\nprefsFontItalics=maybe\r\nprefsFontColour=red\r\n"},
    {"no shade stored", "skinTheme=\r\n"},
    {"a light shade", "skinTheme=light\r\n"},
    {"an unknown tab", "lastSelectedTab=elsewhere\r\n"},
    {"each tab", "lastSelectedTab=about\r\n"},
    {"a place that does not read", "formXPos=left\r\nformYPos=\r\n"},
};

class SettlingStoredPreferences : public Prefs, public ::testing::WithParamInterface<SettleCase> {
protected:
    // The widget as start-up leaves it just before the preferences are settled, with this file.
    void prepare()
    {
        writeSettings(QByteArray("[Software\\Zavozi]\r\nfirstTimeRun=false\r\n") +
                      GetParam().lines);
        // Loads the file into the globals before either path settles them.
        readSettingsFile(gblSettingsSection, gblSettingsFile);
        imageWidget().setHidden(false);
        // Stopped so that the timer's state in the outcome shows only what settling started.
        gblFrmTimer->revealWidgetTimer.stop();
        adjustMainControls();
        // A marker value, so a position the path never writes shows up as "before" in both
        // outcomes.
        gblFormXPos = gblFormYPos = QStringLiteral("before");
        // Cleared so the outcome holds only the messages the path itself shows.
        fake().messageBoxes.clear();
    }

    Outcome outcome()
    {
        Outcome seen;
        seen.file = readSettings();
        for (const auto& box : fake().messageBoxes) seen.messages << box.text;
        // One "key=value" entry per setting key, in settingKeys() order, so any global that
        // differs appears in the diff.
        for (const SettingKey& key : settingKeys())
            seen.globals << QString::fromLatin1(key.key) + QLatin1Char('=') + *key.global;
        seen.globals << gblFormXPos << gblFormYPos;
        const cwPlanet& planet = imageWidget();
        seen.widget = QStringLiteral("zoom %1 direction %2 opacity %3 locked %4 hidden %5 "
                                     "revealing %6")
                          .arg(planet.Zoom())
                          .arg(planet.ZoomDirection())
                          .arg(planet.opacity())
                          .arg(planet.Locked())
                          .arg(planet.Hidden())
                          .arg(gblFrmTimer->revealWidgetTimer.isActive());
        // Reports whether gblPrefsForm still holds a window once the path has finished.
        seen.windowHeld = gblPrefsForm.exists();
        return seen;
    }
};

TEST_P(SettlingStoredPreferences, LeavesWhatLoadingTheWindowUnseenLeaves)
{
    startWith("");
    settle();
    // The window must not exist yet, so the first path's get() builds it afresh.
    ASSERT_FALSE(gblPrefsForm.exists());

    prepare();
    // First path: build the window without showing it and unload it at once, inside the event
    // loop.
    inLoop([] {
        gblPrefsForm.get();
        unloadPreferences();
    });
    const Outcome loaded = outcome();

    // Resets the file, globals, widget and messages, so the second path starts exactly where the
    // first one did.
    prepare();
    inLoop([] { loadPreferencesHidden(); });
    const Outcome settled = outcome();

    // The whole outcome must match, not just the settings file.
    EXPECT_EQ(settled, loaded);
}

INSTANTIATE_TEST_SUITE_P(Prefs, SettlingStoredPreferences, ::testing::ValuesIn(kSettleCases),
                         caseName<SettleCase>);

} // namespace
