/*
 * Checks when the preferences window is built, shown, placed and closed, and when its place is
 * written to the settings file. Each test starts the program from given settings lines with
 * startWith, runs pending events with settle, opens the window with opened and reads keys back
 * with stored. Places are stored in twips, fifteen to a pixel, and the fake screen is 1920 by 1080
 * pixels unless a test sets another size. Closing by Cancel, the title bar, the menu or a reload
 * leaves gblPrefsForm empty, so exists tells whether a window is held.
 */
#include "prefsFixture.h"

#include "app/shutdown.h"
#include "graphics/shapedForm.h"
#include "settings/settingsFile.h"

namespace {

// Where the window's outer left or top edge lands for a position in twips.
int pixelsFor(double twips)
{
    // Rounds to the nearest pixel at fifteen twips each: 3000 twips gives 200, and 28000 gives
    // 1866.67, so 1867.
    return qRound(twips / 15.0);
}

} // namespace

TEST_F(Prefs, StartUpLoadsTheWindowUnseenAndKeepsNoneForAReturningUser)
{
    // An empty settings text starts the program with nothing stored, so every value comes from
    // loading's defaults.
    startWith("");
    settle();
    EXPECT_FALSE(gblPrefsForm.exists()) << "no window is held until it is opened";
    EXPECT_FALSE(preferencesWindowVisible());
    // Asking whether the window is visible must answer false without creating the window, so the
    // same check is made again after the question.
    EXPECT_FALSE(gblPrefsForm.exists()) << "asking does not build one";
    // What loading settles is in the file and the globals all the same.
    EXPECT_EQ(stored("lastSelectedTab"), QStringLiteral("general"));
    EXPECT_EQ(gblLastSelectedTab, QStringLiteral("general"));
    EXPECT_FALSE(gblSkinTheme.isEmpty()) << "loading chose a shade";
    EXPECT_EQ(stored("skinTheme"), gblSkinTheme);
    EXPECT_TRUE(fake().messageBoxes.isEmpty());
}

TEST_F(Prefs, StartUpStillReportsARefusedValueOnceAndTheFirstOpeningShowsTheStoredSettings)
{
    // windowLevel=7 is a value the level list refuses, while the other three keys still load.
    startWith("windowLevel=7\r\nopacity=55\r\nlastSelectedTab=fonts\r\nskinTheme=dark\r\n");
    settle();
    EXPECT_FALSE(gblPrefsForm.exists());
    // The start-up load raises the report, not the opening, so it is counted before any window
    // exists.
    ASSERT_EQ(fake().messageBoxes.size(), 1) << "loading at start-up reports what it refuses";
    EXPECT_TRUE(fake().messageBoxes.first().text.contains(QStringLiteral("Error 380")));
    EXPECT_EQ(gblSkinTheme, QStringLiteral("dark"));

    // The first opening loads from the settings file: opacity 55, the fonts tab and the dark shade
    // reach the slider, the tab global and the menu.
    planetPrefs& window = opened();
    ASSERT_TRUE(preferencesWindowVisible());
    EXPECT_EQ(window.windowPanel.sliOpacity->value(), 55);
    EXPECT_EQ(gblLastSelectedTab, QStringLiteral("fonts"));
    EXPECT_TRUE(window.menu.mnuDark->isChecked());
    EXPECT_EQ(stored("lastSelectedTab"), QStringLiteral("fonts"));
}

TEST_F(Prefs, AWindowOpenedBeforeTheStartUpLoadStaysOpen)
{
    startWith("");
    planetPrefs& window = opened();
    window.move(20, 20);
    // Loading hidden after the window is already open must reuse it, neither replacing, hiding nor
    // moving it; the pointer and the place 20,20 are compared below.
    loadPreferencesHidden();
    settle();
    ASSERT_TRUE(gblPrefsForm.exists());
    EXPECT_EQ(gblPrefsForm.peek(), &window);
    EXPECT_TRUE(preferencesWindowVisible());
    EXPECT_EQ(window.pos(), QPoint(20, 20));
}

TEST_F(Prefs, AFirstRunOpensTheWindowCentred)
{
    // A section header with no keys is a first run: with no stored place the window is centred,
    // and firstTimeRun is written as false.
    writeSettings("[Software\\Zavozi]\r\n");
    // On a first run the window opens during start-up itself, with no call to opened.
    startWidget();
    ASSERT_TRUE(preferencesWindowVisible());
    planetPrefs& window = prefs();
    // Centre in twips: half the 1920-pixel screen is 14400 twips, less half the window's width in
    // twips, then rounded to pixels.
    EXPECT_EQ(window.pos().x(), pixelsFor(1920 * 15 / 2.0 - window.widthTwips() / 2));
    EXPECT_EQ(window.pos().y(), pixelsFor(1080 * 15 / 2.0 - window.heightTwips() / 2));
    EXPECT_EQ(stored("firstTimeRun"), QStringLiteral("false"));
}

// One placement case: settings lines and the expected outer left and top in pixels.
struct PlaceCase {
    const char* name;
    const char* lines;
    int left; // -1: centred; -2: against the screen's far edge
    int top;
};

// With the widget 140 pixels wide at its stored place.
const PlaceCase kPlaceCases[] = {
    {"stored place used", "formXPos=3000\r\nformYPos=1500\r\n", 200, 100},
    {"negative edges become 0", "formXPos=-450\r\nformYPos=-30\r\n", 0, 0},
    {"letters count as 0", "formXPos=abc\r\nformYPos=900\r\n", 0, 60},
    // Save and Close would be off the screen: the window moves back onto it.
    {"past the right edge brought back", "formXPos=28000\r\nformYPos=15000\r\n", -2, -2},
    {"inside the screen kept", "formXPos=15000\r\nformYPos=3000\r\n", 1000, 200},
    {"wholly off every screen centred", "formXPos=60000\r\nformYPos=40000\r\n", -1, -1},
};

// Runs the Prefs fixture once for each PlaceCase.
class Placement : public Prefs, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Placement, OpensWhereTheRuleSays)
{
    // The widget's own place is set to 10,10, so the stored form place decides each case.
    startWith(QByteArray("maximiseFormX=10\r\nmaximiseFormY=10\r\n") + GetParam().lines);
    planetPrefs& window = opened();
    // The far-edge case uses the outer frame, title bar included, so the whole frame ends on the
    // screen's last pixel: 1920 minus the frame's width.
    const QSize outer = window.frameGeometry().size();
    const int left = GetParam().left >= 0    ? GetParam().left
                     : GetParam().left == -2 ? 1920 - outer.width()
                                             : pixelsFor(1920 * 15 / 2.0 - window.widthTwips() / 2);
    const int top = GetParam().top >= 0    ? GetParam().top
                    : GetParam().top == -2 ? 1080 - outer.height()
                                           : pixelsFor(1080 * 15 / 2.0 - window.heightTwips() / 2);
    EXPECT_EQ(window.pos(), QPoint(left, top));
    EXPECT_TRUE(window.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Prefs, Placement, ::testing::ValuesIn(kPlaceCases), caseName<PlaceCase>);

TEST_F(Prefs, AStoredZeroPutsTheWindowBesideTheWidget)
{
    // Near the right edge: to the widget's left, 200 twips away.
    startWith("maximiseFormX=1700\r\nmaximiseFormY=100\r\nformXPos=0\r\nformYPos=300\r\n");
    // Stored zeroes put the window 200 twips to the left of the widget, whose left edge is read
    // from planetWindow in pixels and turned into twips.
    planetPrefs& window = opened();
    EXPECT_EQ(window.pos().x(),
              pixelsFor(planetWindow().left() * 15 - (window.widthTwips() + 200)));
    // Unloads so the second start builds a new window from its own settings.
    unloadEverything();

    // Far enough left: at the screen's left edge.
    startWith("maximiseFormX=20\r\nmaximiseFormY=100\r\nformXPos=0\r\nformYPos=300\r\n");
    // With the widget at 20 pixels the spot to its left would be negative, and the window stands
    // at 0 instead.
    EXPECT_EQ(opened().pos().x(), 0);
}

TEST_F(Prefs, OpeningAVisibleWindowDoesNothing)
{
    startWith("formXPos=3000\r\nformYPos=1500\r\n");
    planetPrefs& window = opened();
    window.move(40, 50);
    // A visible window is not moved again: it stays at 40,50 though 3000,1500 twips are stored.
    makeProgramPreferencesAvailable();
    EXPECT_EQ(window.pos(), QPoint(40, 50));
}

TEST_F(Prefs, OpeningAMinimisedWindowRestoresItAtItsStoredPlace)
{
    startWith("formXPos=3000\r\nformYPos=1500\r\n");
    planetPrefs& window = opened();
    window.showMinimized();
    window.move(40, 50);
    // A minimised window is restored and put back at the stored place, 3000 and 1500 twips giving
    // 200 and 100 pixels, not the 40,50 it was moved to.
    makeProgramPreferencesAvailable();
    EXPECT_FALSE(window.isMinimized());
    EXPECT_EQ(window.pos(), QPoint(200, 100));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(Prefs, AMaximisedWindowIsLeftAloneAndItsPlaceNotStored)
{
    startWith("formXPos=3000\r\nformYPos=1500\r\n");
    planetPrefs& window = opened();
    window.showMaximized();
    // A maximised window does not count as visible to this check, yet opening must not un-maximise
    // it.
    EXPECT_FALSE(preferencesWindowVisible());
    makeProgramPreferencesAvailable();
    EXPECT_TRUE(window.isMaximized());
    // A marker written straight to the file shows whether writePrefsPosition touches formXPos; it
    // must still read x afterwards.
    sPutINISetting(gblSettingsSection, QStringLiteral("formXPos"), QStringLiteral("x"),
                   gblSettingsFile);
    window.writePrefsPosition();
    EXPECT_EQ(stored("formXPos"), QStringLiteral("x"));
}

TEST_F(Prefs, AWindowNeverShownStoresNoPlaceByItsTimerNorOnClosing)
{
    // Built hidden at start-up, it stands where nobody put it; storing that place would open
    // every later window there.
    startWith("");
    planetPrefs& window = prefs();
    ASSERT_FALSE(window.isVisible());
    ASSERT_TRUE(window.positionTimer->isActive()) << "the timer runs while the window is hidden";
    // The raw file bytes are kept, so any write at all is caught, not just a changed position key.
    const QByteArray before = readSettings();
    window.move(100, 60);
    // What each tick of the ten-second timer does.
    window.writePrefsPosition();
    EXPECT_EQ(readSettings(), before);
    // As shutdown and a reload close it.
    unloadPreferences();
    settle();
    EXPECT_EQ(readSettings(), before);
    // An absent key reads as an empty string.
    EXPECT_EQ(stored("formXPos"), QString());
}

TEST_F(Prefs, ThePlaceIsStoredByTheTimerWhileOnScreenAndOnClosing)
{
    startWith("");
    planetPrefs& window = opened();
    window.move(100, 60);
    // 100,60 pixels are stored as 1500,900 twips.
    window.writePrefsPosition();
    EXPECT_EQ(stored("formXPos"), QStringLiteral("1500"));
    EXPECT_EQ(stored("formYPos"), QStringLiteral("900"));

    window.showMinimized();
    window.move(40, 50);
    window.writePrefsPosition();
    EXPECT_EQ(stored("formXPos"), QStringLiteral("1500")) << "a minimised window's place is kept";

    window.showNormal();
    window.move(7, 9);
    // Cancel stores the place on closing: 7,9 pixels become 105 and 135 twips.
    window.btnCancel->click();
    settle();
    EXPECT_EQ(stored("formXPos"), QStringLiteral("105"));
    EXPECT_EQ(stored("formYPos"), QStringLiteral("135"));
}

TEST_F(Prefs, AskingAfterClosingNeitherAnswersYesNorCreatesTheWindow)
{
    startWith("");
    // After Cancel the window is gone, and asking about visibility must not rebuild it, which the
    // second exists check shows.
    opened().btnCancel->click();
    settle();
    EXPECT_FALSE(gblPrefsForm.exists());
    EXPECT_FALSE(preferencesWindowVisible());
    EXPECT_FALSE(gblPrefsForm.exists());
}

TEST_F(Prefs, TheTitleBarAndTheMenuEntryCloseTheWindowToo)
{
    startWith("");
    opened().move(20, 20);
    // Closing from the title bar stores the place as Cancel does: 20 pixels become 300 twips.
    prefs().close();
    settle();
    EXPECT_FALSE(gblPrefsForm.exists());
    EXPECT_EQ(stored("formXPos"), QStringLiteral("300"));

    // The menu entry closes the window too; a fresh window is opened for it first.
    opened().menu.mnuClosePreferences->trigger();
    settle();
    EXPECT_FALSE(gblPrefsForm.exists());
}

TEST_F(Prefs, ClosingKeepsTheImmediateChangesAndDropsTheRest)
{
    startWith("opacity=100\r\nwindowLevel=1\r\n");
    planetPrefs& window = opened();
    // Opacity takes effect as the slider moves and outlasts Cancel; the window level waits for
    // Save, so the reopened list is back at the stored 1.
    window.windowPanel.sliOpacity->setValue(50);
    window.windowPanel.cmbWindowLevel->setCurrentIndex(2);
    window.btnCancel->click();
    settle();
    planetPrefs& again = opened();
    EXPECT_EQ(again.windowPanel.sliOpacity->value(), 50);
    EXPECT_EQ(again.windowPanel.cmbWindowLevel->currentIndex(), 1);
}

TEST_F(Prefs, AReloadClosesTheWindowStoringItsPlaceAndLoadsItUnseenAgain)
{
    startWith("");
    opened().move(30, 40);
    // reloadWidget runs inside the event loop; it closes the window, storing 30,40 pixels as
    // 450,600 twips, and loads a new one unseen.
    inLoop([] { reloadWidget(); });
    EXPECT_EQ(stored("formXPos"), QStringLiteral("450"));
    EXPECT_EQ(stored("formYPos"), QStringLiteral("600"));
    EXPECT_FALSE(gblPrefsForm.exists());
    EXPECT_FALSE(preferencesWindowVisible());
    EXPECT_EQ(stored("lastSelectedTab"), QStringLiteral("general"));
}

namespace {

TEST_F(Prefs, HelpButtonOpensTheSameHelpAsTheMenu)
{
    startWith("");
    // The help button goes through the shell with an Open of the help folder's index page, the
    // only shell call made.
    opened().btnHelp->click();
    ASSERT_EQ(fake().shellCalls.size(), 1);
    EXPECT_EQ(fake().shellCalls[0].kind, FakePlatform::ShellCall::Open);
    EXPECT_TRUE(fake().shellCalls[0].target.endsWith(QStringLiteral("\\help\\index.html")))
        << "no viewer for compiled help is registered: the pages open";
}

} // namespace

TEST_F(Prefs, ALaterOpeningOnASmallScreenIsCentredOnTheWindowsRealSizeAndFits)
{
    // A 1280 by 720 screen, smaller than the default, checks that centring uses the window's real
    // size and keeps Save and Close reachable.
    fake().screen = QSize(1280, 720);
    startWith("");
    // The window loaded hidden at start-up ticks its position timer before anyone opens it.
    prefs().writePrefsPosition();
    opened().btnCancel->click();
    settle();
    planetPrefs& window = opened();
    const QRect frame = window.frameGeometry();
    // Centre of the smaller screen: 9600 twips less half the window's width in twips.
    EXPECT_EQ(window.pos().x(), pixelsFor(1280 * 15 / 2.0 - window.widthTwips() / 2));
    EXPECT_EQ(window.pos().y(), pixelsFor(720 * 15 / 2.0 - window.heightTwips() / 2));
    EXPECT_GE(frame.top(), 0);
    EXPECT_LE(frame.bottom(), 719) << "Save and Close stay on the screen";
}
