/*
 * Drives the widget's right-click menu through the test fixture. Each test starts the program from
 * a settings text with startWith, then triggers actions or sends mouse and key events. It then
 * checks the menu's own state, the values stored back in the settings, and what the FakePlatform
 * recorded: sounds, shell opens, message boxes and end requests. Fields of the fake such as
 * folder, desktopOpens, answers and handledTypes are set before a trigger to take the program down
 * its failure paths. Tests that start more than once call unloadEverything between starts.
 */
#include "app/frmTimer.h"
#include "core/globals.h"
#include "display/cfMain.h"
#include "display/cwPlanet.h"
#include "graphics/shapedForm.h"
#include "menu/helpForm.h"
#include "menu/links.h"
#include "menu/menuForm.h"
#include "settings/settingsFile.h"
#include "testSupport.h"

#include "display/cwAbout.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTest>

namespace {

// menu() reaches the one menu form through gblMenuForm. sound() builds the path the fake records
// for a played sound: the program folder, then resources\sounds with backslashes. Expected sound
// lists must use that same form.
class Menu : public ZavoziTest {
protected:
    menuForm& menu() { return gblMenuForm.get(); }
    QString sound(const char* name) const
    {
        return QStringLiteral(ZAVOZI_PROGRAM_FOLDER) + QStringLiteral("\\resources\\sounds\\") +
               QString::fromLatin1(name);
    }
};

TEST_F(Menu, EntriesInTheirOrder)
{
    startWith("");
    QStringList seen;
    // Top-level actions and one level of submenu actions are written as objectName|text, with
    // submenu entries indented by two spaces. One list comparison therefore checks order, nesting
    // and captions together, and entries with no text show nothing after the bar.
    for (QAction* action : menu().mnuMainMenu->actions()) {
        seen << action->objectName() + QLatin1Char('|') + action->text();
        if (action->menu())
            for (QAction* inner : action->menu()->actions())
                seen << QStringLiteral("  ") + inner->objectName() + QLatin1Char('|') +
                            inner->text();
    }
    const QStringList expected = {
        "mnuAbout|About Zavozi Cairo widget",
        "mnuBlank5|",
        "mnuProgramPreferences|Widget Preferences",
        "mnublank1|",
        "mnuCoffee|Donate a coffee with KoFi",
        "blank7|",
        "mnuHelpSplash|Zavozi One-Page Help",
        "mnuOnline|Online Help and other options",
        "  mnuWidgets|See the other widgets",
        "  mnuLatest|Download Latest Version from Github",
        "  mnuSupport|Contact Support",
        "  mnuFacebook|Chat about the widget on Facebook",
        "  mnuHelpHTM|Open Help CHM",
        "blank2|",
        "mnuAppFolder|Reveal Widget in Windows Explorer",
        "blank4|",
        "menuRestart|Reload Widget (F5)",
        "mnuEditWidget|Edit Widget using...",
        "mnuSwitchOff|Switch off my functions",
        "mnuTurnFunctionsOn|Turn all functions ON",
        "mnuseparator1|",
        "mnuLockWidget|Lock Widget",
        "mnuHideWidget|Hide Widget for 1 min.",
        "mnuQuit|Close Widget",
    };
    EXPECT_EQ(seen, expected);
}

// Case two shows several mappings at once. gaugeFunctions=0 checks Switch off, preventDragging=2
// counts as locked, and hidingTime=3 gives "20 min." Case three shows the edit entry visible only
// with debug=1 and a defaultEditor, its caption naming the editor; there, hidingTime=9 gives a
// caption with no minutes. Case four shows that debug=1 alone keeps the edit entry hidden.
TEST_F(Menu, StateAfterStartUp)
{
    const struct {
        const char* settings;
        bool switchOff, functionsOn, locked, editVisible;
        const char* editCaption;
        const char* hideCaption;
    } cases[] = {
        {"", false, true, false, false, "Edit Widget using...", "Hide Widget for 1 min."},
        {"gaugeFunctions=0\r\npreventDragging=2\r\nhidingTime=3\r\n", true, false, true, false,
         "Edit Widget using...", "Hide Widget for 20 min."},
        {"debug=1\r\ndefaultEditor=/src/zavozi.pro\r\nhidingTime=9\r\n", false, true, false, true,
         "Edit Widget using /src/zavozi.pro", "Hide Widget"},
        {"debug=1\r\n", false, true, false, false, "Edit Widget using...",
         "Hide Widget for 1 min."},
    };
    // unloadEverything after each case lets the next settings text start from nothing, so no
    // checked state carries over.
    for (const auto& c : cases) {
        startWith(c.settings);
        EXPECT_EQ(menu().mnuSwitchOff->isChecked(), c.switchOff) << c.settings;
        EXPECT_EQ(menu().mnuTurnFunctionsOn->isChecked(), c.functionsOn) << c.settings;
        EXPECT_EQ(menu().mnuLockWidget->isChecked(), c.locked) << c.settings;
        EXPECT_EQ(gblImageWidget->Locked(), c.locked) << c.settings;
        EXPECT_EQ(menu().mnuEditWidget->isVisible(), c.editVisible) << c.settings;
        EXPECT_EQ(menu().mnuEditWidget->text(), c.editCaption) << c.settings;
        EXPECT_EQ(menu().mnuHideWidget->text(), c.hideCaption) << c.settings;
        unloadEverything();
    }
}

// preventDragging=2 starts locked. Even so, the first trigger stores 1 and leaves the widget
// locked; only the second trigger stores 0 and unlocks it.
TEST_F(Menu, LockTogglesFromAnyStoredValue)
{
    startWith("preventDragging=2\r\n");
    menu().mnuLockWidget->trigger();
    EXPECT_EQ(stored("preventDragging"), "1");
    EXPECT_TRUE(gblImageWidget->Locked());
    EXPECT_TRUE(menu().mnuLockWidget->isChecked());
    menu().mnuLockWidget->trigger();
    EXPECT_EQ(stored("preventDragging"), "0");
    EXPECT_FALSE(gblImageWidget->Locked());
    EXPECT_FALSE(menu().mnuLockWidget->isChecked());
    // Each of the two triggers plays lock.wav once.
    EXPECT_EQ(fake().sounds, QStringList({sound("lock.wav"), sound("lock.wav")}));
}

// Switch off only turns functions off: two triggers leave it checked, gaugeFunctions at 0, and no
// sound played. Turn all functions ON is what clears it, stores 1 and plays ting.wav.
TEST_F(Menu, FunctionsSwitch)
{
    startWith("");
    menu().mnuSwitchOff->trigger();
    menu().mnuSwitchOff->trigger(); // a second click changes nothing
    EXPECT_TRUE(menu().mnuSwitchOff->isChecked());
    EXPECT_FALSE(menu().mnuTurnFunctionsOn->isChecked());
    EXPECT_EQ(stored("gaugeFunctions"), "0");
    EXPECT_TRUE(fake().sounds.isEmpty());

    menu().mnuTurnFunctionsOn->trigger();
    EXPECT_FALSE(menu().mnuSwitchOff->isChecked());
    EXPECT_TRUE(menu().mnuTurnFunctionsOn->isChecked());
    EXPECT_EQ(stored("gaugeFunctions"), "1");
    EXPECT_EQ(fake().sounds, QStringList({sound("ting.wav")}));
}

// Two kinds of silence. With enableSounds=0 nothing plays. With sounds on but a program folder
// that lacks the sound files, nothing plays and no error box appears, yet the lock still stores 1.
TEST_F(Menu, SoundsOffOrMissingMeanSilence)
{
    startWith("enableSounds=0\r\n");
    menu().mnuLockWidget->trigger();
    EXPECT_TRUE(fake().sounds.isEmpty());
    unloadEverything();

    startWith("enableSounds=1\r\n");
    fake().folder = scratch(); // a program folder without sound files
    menu().mnuLockWidget->trigger();
    menu().mnuTurnFunctionsOn->trigger();
    EXPECT_TRUE(fake().sounds.isEmpty());
    EXPECT_TRUE(fake().messageBoxes.isEmpty());
    EXPECT_EQ(stored("preventDragging"), "1") << "the command still works";
}

// With hidingTime=0, hiding marks the image widget hidden, sets its opacity to 0, starts
// revealWidgetTimer and stores widgetHidden=1. The shaped window itself stays visible.
TEST_F(Menu, HideMakesThePictureTransparentAndArmsTheReveal)
{
    startWith("hidingTime=0\r\n");
    menu().mnuHideWidget->trigger();
    EXPECT_TRUE(gblImageWidget->Hidden());
    EXPECT_EQ(gblImageWidget->opacity(), 0.0);
    EXPECT_TRUE(gblFrmTimer->revealWidgetTimer.isActive());
    EXPECT_EQ(stored("widgetHidden"), "1");
    EXPECT_TRUE(planetWindow().isVisible()) << "the window stays; only the picture goes";
}

// The reveal-folder entry is triggered three times against one fake. First the desktop opens the
// program folder and nothing is said. Then, with desktopOpens false, a short failure box appears.
// Then, with the folder set to a path that does not exist, a warning with an OK button names that
// path. Boxes accumulate, so the second one is at index 1.
TEST_F(Menu, RevealFolderAndItsFailures)
{
    startWith("");
    menu().mnuAppFolder->trigger();
    ASSERT_EQ(fake().shellCalls.size(), 1);
    EXPECT_EQ(fake().shellCalls[0].kind, FakePlatform::ShellCall::Open);
    EXPECT_EQ(fake().shellCalls[0].target, QStringLiteral(ZAVOZI_PROGRAM_FOLDER));
    EXPECT_TRUE(fake().messageBoxes.isEmpty());

    fake().desktopOpens = false;
    menu().mnuAppFolder->trigger();
    ASSERT_EQ(fake().messageBoxes.size(), 1);
    EXPECT_EQ(fake().messageBoxes[0].text, "Attempt to open folder failed.");

    fake().folder = scratch() + QStringLiteral("/gone");
    menu().mnuAppFolder->trigger();
    ASSERT_EQ(fake().messageBoxes.size(), 2);
    EXPECT_EQ(fake().messageBoxes[1].text,
              "Having a bit of a problem opening a folder for this widget - " + fake().folder +
                  " It doesn't seem to have a valid working directory set.");
    EXPECT_EQ(fake().messageBoxes[1].title, "planet Widget Confirmation Message");
    EXPECT_EQ(fake().messageBoxes[1].style,
              (MessageStyle{MessageButtons::Ok, MessageIcon::Warning}));
}

// debug=1 and an existing file make the edit entry open that file through the shell. After
// gblDefaultEditor points at a missing file, the trigger adds no shell call and shows one box
// naming the missing path.
TEST_F(Menu, EditOpensOnlyAnExistingFile)
{
    const QString project = scratch() + QStringLiteral("/zavozi.pro");
    QFile(project).open(QIODevice::WriteOnly);
    startWith("debug=1\r\ndefaultEditor=" + project.toUtf8() + "\r\n");
    menu().mnuEditWidget->trigger();
    ASSERT_EQ(fake().shellCalls.size(), 1);
    EXPECT_EQ(fake().shellCalls[0].target, project);

    gblDefaultEditor = scratch() + QStringLiteral("/missing.pro");
    menu().mnuEditWidget->trigger();
    EXPECT_EQ(fake().shellCalls.size(), 1);
    ASSERT_EQ(fake().messageBoxes.size(), 1);
    EXPECT_EQ(fake().messageBoxes[0].text,
              "Having a bit of a problem opening an IDE for this widgt - " + gblDefaultEditor +
                  " It doesn't seem to have a valid working directory set.");
}

TEST_F(Menu, CloseAfterADragSavesThePositionAndEnds)
{
    startWith("maximiseFormX=300\r\nmaximiseFormY=200\r\n");
    // Dragged without letting go: only Close saves the place.
    QWidget* window = planetWindow().window();
    // mouse maps the local point to a global one and sends the event directly to the window. Each
    // step is therefore handled before the next line runs.
    const auto mouse = [window](QEvent::Type type, QPointF at, Qt::MouseButton button,
                                Qt::MouseButtons held) {
        QMouseEvent event(type, at, window->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
    };
    mouse(QEvent::MouseMove, QPointF(100, 100), Qt::NoButton, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, QPointF(100, 100), Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, QPointF(220, -110), Qt::NoButton, Qt::LeftButton);
    // The press at (100, 100) and the move to (220, -110) shift the window by (120, -210): 300 +
    // 120 = 420 and 200 - 210 = -10. No release is sent, so only Close saves the place.
    EXPECT_EQ(planetWindow().left(), 420);
    EXPECT_EQ(planetWindow().top(), -10);

    menu().mnuQuit->trigger();
    // The saved lines are checked exactly as written, with a space before 420 and none before -10.
    // One end request with code 0 is recorded, and the main window no longer exists afterwards.
    EXPECT_TRUE(readSettings().contains("maximiseFormX= 420\r\n"));
    EXPECT_TRUE(readSettings().contains("maximiseFormY=-10\r\n"));
    EXPECT_EQ(fake().endRequests, QList<int>({0}));
    EXPECT_FALSE(gblMainWindow.exists()) << "everything was unloaded first";
}

// The widget is hidden, then the settings file is rewritten with gaugeSize=70 and no hidingTime
// before the reload runs inside inLoop. Afterwards the zoom is 0.7, the widget is shown with its
// reveal timer stopped, and the rotation and settings timers run. gblHidingMinutes is 1 although
// the first file had hidingTime=2.
TEST_F(Menu, ReloadRebuildsFromTheFile)
{
    startWith("gaugeSize=30\r\nhidingTime=2\r\n");
    menu().mnuHideWidget->trigger();
    writeSettings("[Software\\Zavozi]\r\nfirstTimeRun=false\r\ngaugeSize=70\r\n");
    inLoop([this] { menu().menuRestart->trigger(); });
    EXPECT_DOUBLE_EQ(gblImageWidget->Zoom(), 0.7);
    EXPECT_FALSE(gblImageWidget->Hidden()) << "a reload shows the widget again";
    EXPECT_FALSE(gblFrmTimer->revealWidgetTimer.isActive());
    EXPECT_TRUE(gblFrmTimer->rotationTimer.isActive());
    EXPECT_TRUE(gblFrmTimer->settingsTimer.isActive());
    EXPECT_EQ(gblHidingMinutes, 1);
}

// Even with preventDragging=1 and ignoreMouse=1, a right-button press sent to the window shows the
// popup. It is hidden afterwards so it does not stay up.
TEST_F(Menu, RightClickPopsTheMenuUpWhateverTheLock)
{
    startWith("preventDragging=1\r\nignoreMouse=1\r\n");
    QWidget* window = planetWindow().window();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 50),
                      window->mapToGlobal(QPointF(50, 50)), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    EXPECT_TRUE(menu().mnuMainMenu->isVisible());
    menu().mnuMainMenu->hide();
}

// gaugeSize=20 draws at zoom 0.2, so the centre lies (15 + 285) * 0.2 = 60 across and (27 + 285) *
// 0.2 = 62.4 down from the window's top-left. toPoint rounds this, so a window at (100, 50) gives
// (160, 112).
TEST_F(Menu, ShiftF10AndTheMenuKeyOpenTheMenuAtThePicturesCentre)
{
    startWith("maximiseFormX=100\r\nmaximiseFormY=50\r\ngaugeSize=20\r\n");
    QWidget* window = planetWindow().window();
    // The picture's 570-unit square starts at (15, 27) and is drawn at a fifth of its size.
    const QPoint centre =
        QPointF(planetWindow().left() + (15 + 285) * 0.2, planetWindow().top() + (27 + 285) * 0.2)
            .toPoint();
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool opens;
    };
    // Only Shift+F10 and the Menu key open the menu. Bare F10 and Ctrl+Shift+F10 do not, so the
    // modifiers must match exactly. The popup is hidden after every key so the next key starts
    // with it closed.
    const Key keys[] = {{Qt::Key_F10, Qt::ShiftModifier, true},
                        {Qt::Key_Menu, Qt::NoModifier, true},
                        {Qt::Key_F10, Qt::NoModifier, false},
                        {Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier, false}};
    for (const Key& key : keys) {
        QTest::keyClick(window, key.key, key.modifiers);
        QMenu* popup = menu().mnuMainMenu;
        EXPECT_EQ(popup->isVisible(), key.opens) << key.key << " " << key.modifiers;
        if (key.opens) {
            EXPECT_EQ(popup->pos(), centre);
        }
        popup->hide();
    }
}

// Each link entry is tried three times. Answered No, one Yes/No warning box with the exact
// question appears and nothing opens. Answered Yes, exactly one shell open goes to the entry's
// address and no further box is added. With desktopOpens false and Yes again, a question and a
// failure box follow, four boxes in all, the fourth naming the address.
TEST_F(Menu, LinksAskFirst)
{
    startWith("");
    const struct {
        QAction* action;
        const char* question;
        const char* address;
    } cases[] = {
        {menu().mnuCoffee,
         " Help support the creation of more widgets like this, DO send us a coffee! This button opens a "
         "browser window and connects to the Kofi donate page for this widget). Will you be kind and proceed?",
         ZAVOZI_URL_DONATE},
        {menu().mnuWidgets,
         " This button opens a browser window and connects to the Zuzozaded izivudo page on my site. Do you "
         "wish to proceed?",
         ZAVOZI_URL_GALLERY},
        {menu().mnuLatest,
         "Download latest version of the program from github - this button opens a browser window and "
         "connects to the widget download page where you can check and download the latest SETUP.EXE "
         "file). Proceed?",
         ZAVOZI_URL_LATEST},
        {menu().mnuSupport,
         "Visiting the support page - this button opens a browser window and connects to our Github issues "
         "page where you can send us a support query. Proceed?",
         ZAVOZI_URL_SUPPORT},
        {menu().mnuFacebook,
         "Visiting the Facebook chat page - this button opens a browser window and connects to our Facebook "
         "chat page. Proceed?",
         ZAVOZI_URL_CHAT},
    };
    for (const auto& c : cases) {
        // The fake's records are cleared for each entry, so the counts of 1, 2 and 4 refer to this
        // entry alone.
        fake().messageBoxes.clear();
        fake().shellCalls.clear();
        fake().answers = {Answer::No};
        c.action->trigger();
        ASSERT_EQ(fake().messageBoxes.size(), 1);
        EXPECT_EQ(fake().messageBoxes[0].text, QString::fromUtf8(c.question));
        EXPECT_EQ(fake().messageBoxes[0].style,
                  (MessageStyle{MessageButtons::YesNo, MessageIcon::Warning}));
        EXPECT_EQ(fake().messageBoxes[0].title, "Zavozi");
        EXPECT_TRUE(fake().shellCalls.isEmpty()) << "No opens nothing";

        fake().answers = {Answer::Yes};
        c.action->trigger();
        ASSERT_EQ(fake().shellCalls.size(), 1);
        EXPECT_EQ(fake().shellCalls[0].kind, FakePlatform::ShellCall::Open);
        EXPECT_EQ(fake().shellCalls[0].target, QString::fromUtf8(c.address));
        EXPECT_EQ(fake().messageBoxes.size(), 2) << "an opened page needs no word";

        // Nothing on the desktop opens it: said after the Yes, in the words the help uses.
        fake().desktopOpens = false;
        fake().answers = {Answer::Yes};
        c.action->trigger();
        // desktopOpens is set back right after the failing trigger, so the next entry starts able
        // to open pages.
        fake().desktopOpens = true;
        ASSERT_EQ(fake().messageBoxes.size(), 4);
        EXPECT_EQ(
            fake().messageBoxes[3].text,
            QStringLiteral("Attempt to open the page failed: nothing on this desktop opens ") +
                QString::fromUtf8(c.address) + QLatin1Char('.'));
        EXPECT_EQ(fake().messageBoxes[3].title, "Zavozi");
    }
}

// The help form is 679 by 518, centred on a 1920 by 1080 screen with integer halves: (960 - 339,
// 540 - 259) = (621, 281). Showing it plays till.wav. A left-button release on the picture hides
// it and plays ting.wav.
TEST_F(Menu, OnePageHelpCentresAndHidesOnAClick)
{
    startWith("");
    menu().mnuHelpSplash->trigger();
    helpForm& help = gblHelpForm.get();
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.size(), QSize(679, 518));
    EXPECT_EQ(help.pos(), QPoint(1920 / 2 - 679 / 2, 1080 / 2 - 518 / 2));
    EXPECT_FALSE(help.picHelp->pixmap().isNull()) << "the help picture is there";
    EXPECT_EQ(fake().sounds, QStringList({sound("till.wav")}));

    menu().mnuHelpSplash->trigger(); // a second time only shows it again
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(10, 10),
                      help.mapToGlobal(QPointF(10, 10)), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(help.picHelp, &click);
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(fake().sounds.last(), sound("ting.wav"));

    // Escape closes it as it closes a dialog; Escape with a modifier is not that key.
    menu().mnuHelpSplash->trigger();
    // Shift+Escape leaves the help up; plain Escape closes it.
    QTest::keyClick(&help, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(help.isVisible());
    QTest::keyClick(&help, Qt::Key_Escape);
    EXPECT_FALSE(help.isVisible());
}

TEST_F(Menu, HelpOpensAsCompiledHelpOrAsPagesOrIsReportedMissing)
{
    const QString chm = QStringLiteral("\\help\\Help.chm");
    const QString page = QStringLiteral("\\help\\index.html");
    const struct {
        const char* name;
        bool chmViewer, chmThere, pagesThere;
        QString opened; // empty: nothing opened, the file is reported missing
    } cases[] = {
        {"a viewer for compiled help", true, true, true, chm},
        {"no viewer: the pages in the browser", false, true, true, page},
        {"a viewer but no compiled help", true, false, true, page},
        {"no viewer and no pages: the desktop tries", false, true, false, chm},
        {"nothing there", true, false, false, QString()},
    };
    startWith("");
    for (const auto& c : cases) {
        const QString folder = scratch() + QLatin1Char('/') + QString::fromLatin1(c.name);
        QDir().mkpath(folder + QStringLiteral("/help"));
        // The files are created empty by opening them for writing; only their existence matters
        // here.
        if (c.chmThere) QFile(folder + QStringLiteral("/help/Help.chm")).open(QIODevice::WriteOnly);
        if (c.pagesThere)
            QFile(folder + QStringLiteral("/help/index.html")).open(QIODevice::WriteOnly);
        fake().folder = folder;
        // The htmlhelp type in handledTypes stands for a viewer of compiled help being present; an
        // empty list means there is none.
        fake().handledTypes = c.chmViewer
                                  ? QStringList{QStringLiteral("application/vnd.ms-htmlhelp")}
                                  : QStringList();
        fake().shellCalls.clear();
        fake().messageBoxes.clear();
        menu().mnuHelpHTM->trigger();
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(fake().shellCalls.isEmpty()) << c.name;
            ASSERT_EQ(fake().messageBoxes.size(), 1) << c.name;
            EXPECT_TRUE(fake().messageBoxes[0].text.contains("missing from the help folder"))
                << c.name;
        } else {
            ASSERT_EQ(fake().shellCalls.size(), 1) << c.name;
            // The expected target joins the folder with the backslash paths held in opened.
            EXPECT_EQ(fake().shellCalls[0].target, folder + c.opened) << c.name;
            EXPECT_TRUE(fake().messageBoxes.isEmpty()) << c.name;
        }
    }
}

// A desktop with no browser and no viewer opens nothing: the user is told where the help is.
TEST_F(Menu, HelpThatNothingOpensIsReported)
{
    startWith("");
    const QString folder = scratch() + QStringLiteral("/program");
    QDir().mkpath(folder + QStringLiteral("/help"));
    QFile(folder + QStringLiteral("/help/index.html")).open(QIODevice::WriteOnly);
    fake().folder = folder;
    // With the pages present but desktopOpens false, one box starts "Attempt to open the help
    // failed" and contains the page's full path with forward slashes.
    fake().desktopOpens = false;
    fake().messageBoxes.clear();
    menu().mnuHelpHTM->trigger();
    ASSERT_EQ(fake().messageBoxes.size(), 1);
    EXPECT_TRUE(fake().messageBoxes[0].text.startsWith("Attempt to open the help failed"));
    EXPECT_TRUE(fake().messageBoxes[0].text.contains(folder + QStringLiteral("/help/index.html")))
        << fake().messageBoxes[0].text.toStdString();
}

TEST_F(Menu, TheProgramFolderHasTheHelpPagesBesideTheCompiledHelp)
{
    // This looks at the real program folder, not the fake's. The compiled help, its HTML page and
    // its style sheet must all exist there.
    const QString help = QStringLiteral(ZAVOZI_PROGRAM_FOLDER) + QStringLiteral("/help/");
    for (const char* file : {"Help.chm", "index.html", "style.css"})
        EXPECT_TRUE(QFile::exists(help + QString::fromLatin1(file))) << file;
}

// The About entry shows the overlay and starts its fade-in timer.
TEST_F(Menu, AboutEntryOpensTheOverlay)
{
    startWith("");
    menu().mnuAbout->trigger();
    EXPECT_TRUE(gblMainWindow->aboutForm->isVisible());
    EXPECT_TRUE(gblAboutWidget->fadeInTimer().isEnabled());
}

// With preventDragging=1 and gaugeFunctions=1, the popup's accessible name is checked, along with
// each visible non-separator item's name and the checkable items' states. Lock and Turn all
// functions ON read as checked, and Switch off reads as unchecked.
TEST_F(Menu, AScreenReaderHearsTheMenuByNameAndItsCheckMarks)
{
    startWith("preventDragging=1\r\ngaugeFunctions=1\r\n");
    QMenu* popup = menu().mnuMainMenu;
    popUpMainMenuAt(QPoint(100, 100));
    QAccessibleInterface* described = QAccessible::queryAccessibleInterface(popup);
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(described->text(QAccessible::Name), QStringLiteral("Zavozi menu"));
    QStringList checkable;
    for (int i = 0; i < described->childCount(); ++i) {
        QAccessibleInterface* item = described->child(i);
        // Invisible items and separators are passed over; every other item must have a non-empty
        // name.
        if (item->state().invisible || item->role() == QAccessible::Separator) continue;
        const QString name = item->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty()) << i;
        if (!item->state().checkable) continue;
        checkable << name + (item->state().checked ? QStringLiteral(" (checked)") : QString());
    }
    EXPECT_EQ(checkable, QStringList({QStringLiteral("Switch off my functions"),
                                      QStringLiteral("Turn all functions ON (checked)"),
                                      QStringLiteral("Lock Widget (checked)")}));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(menu().mnuOnline)->text(QAccessible::Name),
              QStringLiteral("Online Help and other options"));
    popup->hide();
}

// The help picture's accessible name is the menu entry's caption, and its description is the whole
// of help.txt, trimmed. The form hands its focus to the picture, and Escape sent to the picture
// still closes the form.
TEST_F(Menu, TheHelpPictureCarriesItsWordsAsTextAndTakesTheFocus)
{
    startWith("");
    menu().mnuHelpSplash->trigger();
    helpForm& help = gblHelpForm.get();
    QFile words(QStringLiteral(ZAVOZI_PROGRAM_FOLDER) + QStringLiteral("/resources/txt/help.txt"));
    ASSERT_TRUE(words.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(words.readAll()).trimmed();
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(help.picHelp);
    EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("Zavozi One-Page Help"));
    EXPECT_EQ(picture->text(QAccessible::Description), text);
    // Every command of the picture's table is among its words.
    for (const char* line : {"Drag: Moves the planet anywhere on the desktop.",
                             "Reload Widget (F5): Starts the widget afresh.",
                             "Switch off my functions / Turn all functions ON: Turns the "
                             "double-click actions off, or back on.",
                             "Click this picture to close it"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
    EXPECT_TRUE(picture->state().focusable);
    EXPECT_EQ(help.focusProxy(), help.picHelp);
    // Escape where the focus is, on the picture, still closes the window.
    QTest::keyClick(help.picHelp, Qt::Key_Escape);
    EXPECT_FALSE(help.isVisible());
}

TEST_F(Menu, AHelpWithoutItsWordsStillShowsThePicture)
{
    // The words are a file beside the picture; without it the picture shows undescribed.
    startWith("");
    // Only help.jpg is copied into a fresh program folder, without resources/txt/help.txt. Because
    // gblHelpForm does not exist yet, the form is built from this folder: the picture loads and
    // its accessible description is empty.
    const QString folder = scratch() + QStringLiteral("/program");
    QDir().mkpath(folder + QStringLiteral("/resources/images"));
    QDir().mkpath(folder + QStringLiteral("/resources/txt"));
    QFile::copy(QStringLiteral(ZAVOZI_PROGRAM_FOLDER) +
                    QStringLiteral("/resources/images/help.jpg"),
                folder + QStringLiteral("/resources/images/help.jpg"));
    fake().folder = folder;
    ASSERT_FALSE(gblHelpForm.exists());
    menu().mnuHelpSplash->trigger();
    helpForm& help = gblHelpForm.get();
    EXPECT_FALSE(help.picHelp->pixmap().isNull());
    EXPECT_TRUE(help.picHelp->accessibleDescription().isEmpty());
}

} // namespace
