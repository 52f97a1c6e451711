/*
 * Exercises the planet widget's window through the ZavoziTest fixture. Each test feeds a settings
 * text to startWith, then delivers mouse and key events straight to the top-level window. It then
 * checks where the form stands, what the settings file holds, and what the fake platform recorded
 * as shell calls and message boxes. Events go through QCoreApplication::sendEvent, so every effect
 * can be checked on the next line without running an event loop. Looping tests clear the fake's
 * recordings after start-up, so only the event under test is counted, and call unloadEverything
 * before the next startWith.
 */
#include "core/globals.h"
#include "display/cfMain.h"
#include "display/cwPlanet.h"
#include "graphics/shapedForm.h"
#include "settings/settingsFile.h"
#include "testSupport.h"

#include <QMouseEvent>
#include <QTest>
#include <QWindow>

namespace {

// Fixture whose helpers aim events at the top-level widget that holds the planet form, which is
// the widget these tests send mouse and keys to.
class MainWindow : public ZavoziTest {
protected:
    QWidget* window() { return planetWindow().window(); }
    // The form's place, which the settings store; its window stands where the picture is.
    static QPoint formPlace()
    {
        // left() and top() go through qRound so the place compares with whole-pixel QPoints;
        // 299.6, for instance, gives 300.
        return QPoint(qRound(planetWindow().left()), qRound(planetWindow().top()));
    }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The global point is computed from where the window stands when this event is built, so
        // in a drag each event's screen point follows the window as far as it has moved by then.
        QMouseEvent event(type, at, window()->mapToGlobal(at), button, held, modifiers);
        // sendEvent delivers at once rather than queueing, so any move or save the event causes
        // has already happened when mouse returns.
        QCoreApplication::sendEvent(window(), &event);
    }
    // Hover, press, move by (dx, dy) with the button held, release.
    void drag(int dx, int dy)
    {
        mouse(QEvent::MouseMove, QPointF(100, 100), Qt::NoButton, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, QPointF(100, 100), Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, QPointF(100 + dx, 100 + dy), Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, QPointF(100 + dx, 100 + dy), Qt::LeftButton,
              Qt::NoButton);
    }
};

TEST_F(MainWindow, StartsAtTheStoredPosition)
{
    startWith("maximiseFormX= 300\r\nmaximiseFormY= 200\r\n");
    // Values stored with a blank after the equals sign still read as 300 and 200.
    EXPECT_EQ(planetWindow().left(), 300);
    EXPECT_EQ(planetWindow().top(), 200);
    EXPECT_TRUE(planetWindow().isVisible());
    // The window covers the picture at the stored size, 25 %, and no more: a 142.5 pixel square
    // from (3.75, 6.75) in the form.
    EXPECT_EQ(window()->geometry(), QRect(303, 206, 145, 145));
    // Start-up shows the widget only, not the about form as well.
    EXPECT_FALSE(gblMainWindow->aboutForm->isVisible());
}

TEST_F(MainWindow, NoStoredPositionMeansTheCorner)
{
    startWith("");
    EXPECT_EQ(planetWindow().left(), 0);
    EXPECT_EQ(planetWindow().top(), 0);
    // With nothing stored, the form still lands at (0, 0) while the global stays empty.
    EXPECT_EQ(gblMaximiseFormX, "") << "no default is applied";
}

TEST_F(MainWindow, DragMovesAndReleaseSavesWithTheLeadingBlank)
{
    startWith("maximiseFormX=300\r\nmaximiseFormY=200\r\n");
    // The form moves by the pointer's offset: 300 + 40 = 340 and 200 - 25 = 175.
    drag(40, -25);
    EXPECT_EQ(planetWindow().left(), 340);
    EXPECT_EQ(planetWindow().top(), 175);
    EXPECT_EQ(stored("maximiseFormX"), "340") << "blanks are stripped on reading";
    // The file itself gets "= " before the value and the CRLF line end used throughout the
    // settings file.
    EXPECT_TRUE(readSettings().contains("maximiseFormX= 340\r\n"));
    EXPECT_TRUE(readSettings().contains("maximiseFormY= 175\r\n"));
}

TEST_F(MainWindow, MovesArrivingInABurstMoveTheWindowAsFarAsThePointer)
{
    startWith("maximiseFormX=100\r\nmaximiseFormY=100\r\n");
    // Every move of the burst was measured against the window where it stood before the first
    // one was handled: the pointer goes 200 pixels to the right in four steps.
    const QPoint before = window()->pos();
    // Taken before the burst, so the expected end is this place plus the pointer's 200-pixel
    // travel.
    const QPoint form = formPlace();
    // Builds a move whose local point is measured from the window's place before the burst, as if
    // every event had been queued before the first was handled; the screen point is the true one.
    const auto moveTo = [&](QPointF screen, Qt::MouseButtons held) {
        QMouseEvent event(QEvent::MouseMove, screen - QPointF(before), screen, Qt::NoButton, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(window(), &event);
    };
    // Hover at screen (150, 150); the four held moves then go to x = 200, 250, 300 and 350.
    moveTo({150, 150}, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, QPointF(50, 50), Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step) moveTo({150.0 + 50 * step, 150}, Qt::LeftButton);
    // The form must travel the pointer's screen distance, 350 - 150 = 200, however stale the local
    // points of the burst are.
    EXPECT_EQ(formPlace(), form + QPoint(200, 0));
    EXPECT_EQ(window()->pos(), before + QPoint(200, 0));
    mouse(QEvent::MouseButtonRelease, QPointF(50, 50), Qt::LeftButton, Qt::NoButton);
    // The form started at x = 100, so the release stores 100 + 200 = 300.
    EXPECT_EQ(stored("maximiseFormX"), "300");
}

TEST_F(MainWindow, HugeStoredNumbersStillPlaceTheWindowOnTheScreen)
{
    // Beyond any screen and beyond what a window coordinate holds.
    startWith("maximiseFormX=1e20\r\nmaximiseFormY=-1e308\r\nwidgetLandscape=0\r\n");
    // On this 1920 by 1080 screen, 1e20 is held at screen width less 150, and -1e308 at the top
    // edge, 0.
    EXPECT_EQ(formPlace(), QPoint(1920 - 150, 0));
    unloadEverything();
    // The landscape lock's offsets are held the same way: -1e308 goes to the left margin of 10 and
    // 1e300 to 1080 - 150.
    startWith("widgetLandscape=1\r\nlandscapeHoffset=-1e308\r\nlandscapeYoffset=1e300\r\n");
    EXPECT_EQ(formPlace(), QPoint(10, 1080 - 150));
    // Numbers a double can hold raise no report, however far off the screen they are.
    EXPECT_TRUE(fake().messageBoxes.isEmpty());

    // Past what a number holds at all: reported as the overflow it is, and start-up goes on.
    unloadEverything();
    // 1e999 lies beyond a double's range, so reading maximiseFormX overflows.
    startWith("maximiseFormX=1e999\r\nmaximiseFormY=200\r\n");
    ASSERT_EQ(fake().messageBoxes.size(), 1);
    EXPECT_EQ(fake().messageBoxes[0].text,
              "Error 6 (Overflow) in procedure makeVisibleFormElements of Module modMainWindow");
    // After the overflow, x falls back to 0 while y keeps its stored 200.
    EXPECT_EQ(formPlace(), QPoint(0, 200));
    EXPECT_TRUE(window()->isVisible());
}

TEST_F(MainWindow, LockedWidgetNeitherMovesNorSaves)
{
    startWith("maximiseFormX=300\r\nmaximiseFormY=200\r\npreventDragging=1\r\n");
    // preventDragging=1 keeps the form in place through the whole drag.
    drag(40, 40);
    EXPECT_EQ(planetWindow().left(), 300);
    EXPECT_EQ(stored("maximiseFormX"), "300");
    // No save happens on release: the file keeps its blank-less "maximiseFormX=300", so no
    // "maximiseFormX= " line appears.
    EXPECT_FALSE(readSettings().contains("maximiseFormX= "));
}

TEST_F(MainWindow, IgnoredMouseDoesNotMoveButReleaseSaves)
{
    startWith("maximiseFormX=300\r\nmaximiseFormY=200\r\nignoreMouse=1\r\n");
    // ignoreMouse stops the drag from moving the form, yet the release still writes the position.
    drag(40, 40);
    EXPECT_EQ(planetWindow().left(), 300);
    // The unchanged place is written in the saved format, with the leading blank.
    EXPECT_TRUE(readSettings().contains("maximiseFormX= 300\r\n"));
}

TEST_F(MainWindow, DoubleClickRunsTheCommandAsAProgramAndItsArguments)
{
    // The names are set in upper case, while the command spells two of them in lower case.
    fake().environment.insert(QStringLiteral("USERPROFILE"), QStringLiteral("/home/ann"));
    fake().environment.insert(QStringLiteral("SYSTEMROOT"), QStringLiteral("/sys/root"));
    // Dragging and mouse handling are both switched off here, which does not stop the double-click
    // command.
    startWith("dblClickCommand=%userprofile%\\bin\\x.sh %systemroot% %USERPROFILE%\r\n"
              "preventDragging=1\r\nignoreMouse=1\r\n");
    mouse(QEvent::MouseButtonDblClick, QPointF(80, 80), Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(fake().shellCalls.size(), 1);
    const auto& call = fake().shellCalls[0];
    EXPECT_EQ(call.kind, FakePlatform::ShellCall::Start);
    // The lower-case %userprofile% is replaced, and the backslashes stay as written.
    EXPECT_EQ(call.target, "/home/ann\\bin\\x.sh");
    // %systemroot% is replaced, but the upper-case %USERPROFILE% stays literal; the program is
    // split from its arguments at blanks.
    EXPECT_EQ(call.arguments, QStringList({"/sys/root", "%USERPROFILE%"}));
    // The program is started in the program folder.
    EXPECT_EQ(call.folder, QStringLiteral(ZAVOZI_PROGRAM_FOLDER));
}

TEST_F(MainWindow, DoubleClickCommandsAndTheirFailures)
{
    // clang-format off
    const struct {
        // Printed with every failing expectation of the case.
        const char* name;
        // The dblClickCommand value exactly as stored.
        const char* command;
        const char* userProfile; // nullptr: not set
        bool starts;             // what the platform answers
        const char* program;     // nullptr: nothing started
        // The arguments expected when a program is started.
        QStringList arguments;
        // Whether exactly one message box quoting the command is expected.
        bool reported;
    } cases[] = {
        {"bare name with an option", "xclock -digital", "/u", true, "xclock", {"-digital"}, false},
        {"quoted path with blanks", "\"/opt/My Tools/run\" --fast", "/u", true, "/opt/My Tools/run",
         {"--fast"}, false},
        {"profile falls back to HOME", "%userprofile%/bin/tool", nullptr, true, "/home/bea/bin/tool",
         {}, false},
        {"a profile with blanks and quotes stays one argument", "view %userprofile%/a",
         "/home/my \"x\" dir", true, "view", {"/home/my \"x\" dir/a"}, false},
        {"metacharacters are plain arguments", "echo ; rm -rf ~ $(id)", "/u", true, "echo",
         {";", "rm", "-rf", "~", "$(id)"}, false},
        {"a program that does not start is reported once", "no-such-program --x", "/u", false,
         "no-such-program", {"--x"}, true},
        {"an open quote runs nothing and is reported", "\"/opt/run --x", "/u", true, nullptr, {}, true},
        {"an empty quoted program is reported", "\"\" --x", "/u", false, "", {"--x"}, true},
    };
    // clang-format on
    for (const auto& c : cases) {
        // USERPROFILE is removed first so that a previous case's value does not carry over; when
        // it stays unset, HOME stands in for it.
        fake().environment.remove(QStringLiteral("USERPROFILE"));
        if (c.userProfile)
            fake().environment.insert(QStringLiteral("USERPROFILE"),
                                      QString::fromUtf8(c.userProfile));
        fake().environment.insert(QStringLiteral("HOME"), QStringLiteral("/home/bea"));
        // Decides whether the fake answers a start as successful or failed.
        fake().programStarts = c.starts;
        startWith(QByteArray("dblClickCommand=") + c.command + "\r\n");
        // Clearing after startWith drops anything recorded during start-up.
        fake().shellCalls.clear();
        fake().messageBoxes.clear();
        mouse(QEvent::MouseButtonDblClick, QPointF(80, 80), Qt::LeftButton, Qt::LeftButton);
        // A null program means the command is refused before any start is tried, as happens with
        // the unclosed quote.
        if (c.program) {
            ASSERT_EQ(fake().shellCalls.size(), 1) << c.name;
            EXPECT_EQ(fake().shellCalls[0].target, QString::fromUtf8(c.program)) << c.name;
            EXPECT_EQ(fake().shellCalls[0].arguments, c.arguments) << c.name;
        } else {
            EXPECT_TRUE(fake().shellCalls.isEmpty()) << c.name;
        }
        if (c.reported) {
            ASSERT_EQ(fake().messageBoxes.size(), 1) << c.name;
            // The report quotes the stored command text.
            EXPECT_TRUE(fake().messageBoxes[0].text.contains(QString::fromUtf8(c.command)))
                << c.name;
        } else {
            EXPECT_TRUE(fake().messageBoxes.isEmpty()) << c.name;
        }
        // Unloading lets the next case start from its own settings alone.
        unloadEverything();
    }
}

TEST_F(MainWindow, SwitchedOffFunctionsRunAndOpenNothing)
{
    // Only "1" switches the functions on; "0", an empty value and "2" all leave them off.
    for (const char* setting : {"0", "", "2"}) {
        startWith(QByteArray("gaugeFunctions=") + setting +
                  "\r\ndblClickCommand=tool\r\nopenFile=/home/ann/notes.txt\r\n");
        gblGaugeFunctions = QString::fromLatin1(setting); // as the menu or the preferences leave it
        // A plain double-click would run dblClickCommand.
        mouse(QEvent::MouseButtonDblClick, QPointF(80, 80), Qt::LeftButton, Qt::LeftButton);
        // Shift makes the next double-click open openFile instead; neither of the two may happen
        // here.
        QTest::keyClick(window(), Qt::Key_Shift, Qt::ShiftModifier);
        mouse(QEvent::MouseButtonDblClick, QPointF(80, 80), Qt::LeftButton, Qt::LeftButton);
        EXPECT_TRUE(fake().shellCalls.isEmpty()) << "gaugeFunctions=" << setting;
        unloadEverything();
    }
    // The same command with gaugeFunctions=1 runs once.
    startWith("gaugeFunctions=1\r\ndblClickCommand=tool\r\n");
    mouse(QEvent::MouseButtonDblClick, QPointF(80, 80), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(fake().shellCalls.size(), 1) << "switched on, it runs";
}

TEST_F(MainWindow, ValuesAtTheLengthLimitAreNeitherRunNorOpened)
{
    // The longest value a read returns may be the start of a longer one.
    const QByteArray full = "/usr/bin/" + QByteArray(kMaxSettingLength - 9, 'x');
    // One character under the limit, so it is accepted.
    const QByteArray shorter = full.left(kMaxSettingLength - 1);
    const struct {
        const char* name;
        QByteArray command, file;
        bool shift;
        // Expected counts of started programs and of opened files.
        int started, opened;
        // The setting the single expected report must name; nullptr means no report is expected.
        const char* named;
    } cases[] = {
        {"a command one short of the limit runs", shorter, "", false, 1, 0, nullptr},
        {"a command at the limit", full, "", false, 0, 0, "dblClickCommand"},
        {"a file one short of the limit opens", "tool", shorter, true, 0, 1, nullptr},
        {"a file at the limit", "tool", full, true, 0, 0, "openFile"},
    };
    for (const auto& c : cases) {
        startWith("dblClickCommand=" + c.command + "\r\nopenFile=" + c.file + "\r\n");
        // Shift before the click selects opening the file over running the command.
        if (c.shift) QTest::keyClick(window(), Qt::Key_Shift, Qt::ShiftModifier);
        fake().shellCalls.clear();
        fake().messageBoxes.clear();
        mouse(QEvent::MouseButtonDblClick, QPointF(80, 80), Qt::LeftButton, Qt::LeftButton);
        int started = 0, opened = 0;
        // Calls of kind Start count as started programs; every other kind counts as an opened
        // file.
        for (const auto& call : fake().shellCalls)
            (call.kind == FakePlatform::ShellCall::Start ? started : opened)++;
        EXPECT_EQ(started, c.started) << c.name;
        EXPECT_EQ(opened, c.opened) << c.name;
        // A refused value is reported under its setting's name.
        if (c.named) {
            ASSERT_EQ(fake().messageBoxes.size(), 1) << c.name;
            EXPECT_TRUE(fake().messageBoxes[0].text.contains(QString::fromLatin1(c.named)))
                << c.name;
        } else {
            EXPECT_TRUE(fake().messageBoxes.isEmpty()) << c.name;
        }
        unloadEverything();
    }
}

TEST_F(MainWindow, ShiftThenDoubleClickOpensTheFileOnce)
{
    startWith("dblClickCommand=tool\r\nopenFile=/home/ann/notes.txt\r\n");
    // The Shift press is remembered until the next double-click.
    QTest::keyClick(window(), Qt::Key_Shift, Qt::ShiftModifier);
    mouse(QEvent::MouseButtonDblClick, QPointF(80, 80), Qt::LeftButton, Qt::LeftButton);
    // The flag was spent on the first double-click, so this one runs the command.
    mouse(QEvent::MouseButtonDblClick, QPointF(80, 80), Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(fake().shellCalls.size(), 2);
    EXPECT_EQ(fake().shellCalls[0].kind, FakePlatform::ShellCall::Open);
    EXPECT_EQ(fake().shellCalls[0].target, "/home/ann/notes.txt");
    EXPECT_EQ(fake().shellCalls[1].kind, FakePlatform::ShellCall::Start);

    // Any key with Ctrl or Alt held counts too; a plain key clears it.
    QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A sets gblShiftPressed just as Shift does.
    EXPECT_TRUE(gblShiftPressed);
    QTest::keyClick(window(), Qt::Key_A);
    EXPECT_FALSE(gblShiftPressed);
}

TEST_F(MainWindow, EmptyCommandDisablesDoubleClickEntirely)
{
    // A command made only of blanks counts as empty.
    startWith("dblClickCommand=   \r\nopenFile=/home/ann/notes.txt\r\n");
    QTest::keyClick(window(), Qt::Key_Shift, Qt::ShiftModifier);
    mouse(QEvent::MouseButtonDblClick, QPointF(80, 80), Qt::LeftButton, Qt::LeftButton);
    // Even the Shift-selected file open is refused when the command is empty.
    EXPECT_TRUE(fake().shellCalls.isEmpty());
}

TEST_F(MainWindow, TaskbarAndStackingFollowTheSettings)
{
    const struct {
        const char* settings;
        // Whether Qt::Tool, stay-on-top and stay-on-bottom are expected. Per the cases,
        // showTaskbar=0 gives Tool, windowLevel 0 gives bottom and 2 gives top. windowLevel 3 with
        // no showTaskbar gives Tool and neither level.
        bool tool, top, bottom;
    } cases[] = {
        {"showTaskbar=0\r\nwindowLevel=1\r\n", true, false, false},
        {"showTaskbar=1\r\nwindowLevel=2\r\n", false, true, false},
        {"showTaskbar=2\r\nwindowLevel=0\r\n", false, false, true},
        {"windowLevel=3\r\n", true, false, false},
    };
    for (const auto& c : cases) {
        startWith(c.settings);
        const Qt::WindowFlags flags = window()->windowFlags();
        EXPECT_TRUE(window()->isVisible()) << c.settings;
        // Once the native window exists, it must carry the same flags as the widget.
        if (window()->windowHandle()) {
            EXPECT_EQ(window()->windowHandle()->flags(), flags);
        }
        EXPECT_EQ(flags.testFlag(Qt::Tool), c.tool) << c.settings;
        EXPECT_EQ(flags.testFlag(Qt::WindowStaysOnTopHint), c.top) << c.settings;
        EXPECT_EQ(flags.testFlag(Qt::WindowStaysOnBottomHint), c.bottom) << c.settings;
        // Every case is frameless.
        EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
        unloadEverything();
    }
}

TEST_F(MainWindow, TooltipFollowsTheSetting)
{
    startWith("enableTooltips=1\r\nprefsFont=DejaVu Serif\r\nprefsFontSize=11\r\n");
    // With tooltips on, the picture widget carries the resize hint.
    EXPECT_EQ(gblImageWidget->widget().toolTip, "Use CTRL+mouse scrollwheel up/down to resize.");
    unloadEverything();
    startWith("enableTooltips=0\r\nprefsFontSize=big\r\n");
    // enableTooltips=0 leaves the tooltip empty, even though the font size read fails.
    EXPECT_EQ(gblImageWidget->widget().toolTip, "");
    ASSERT_EQ(fake().messageBoxes.size(), 1) << "a font size that is no number is reported";
    EXPECT_EQ(
        fake().messageBoxes[0].text,
        "Error 13 (Type mismatch) in procedure ChangeToolTipWidgetDefaultSettings of Module modMainWindow");
}

TEST_F(MainWindow, F5ReloadsAndPicksUpAHandEdit)
{
    startWith("gaugeSize=30\r\n");
    // The file is rewritten behind the running program, with gaugeSize changed to 60.
    writeSettings("[Software\\Zavozi]\r\nfirstTimeRun=false\r\ngaugeSize=60\r\n");
    inLoop([this] { QTest::keyClick(window(), Qt::Key_F5); });
    // gaugeSize 60 reads as zoom 0.6, so the reload replaced the start-up value of 30.
    EXPECT_DOUBLE_EQ(gblImageWidget->Zoom(), 0.6);
    EXPECT_TRUE(planetWindow().isVisible());
}

} // namespace
