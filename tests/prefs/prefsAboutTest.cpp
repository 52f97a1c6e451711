/*
 * Tests the About panel of the preferences window and the routines it shares with the widget menu.
 * Each test sets the settings text with startWith, opens the window with opened(), and reads back
 * what the fake recorded: message boxes, shell calls, the program folder and the screen dpi.
 * Routes presses a window control and then calls the matching menu routine directly, and compares
 * the two traces. LoadFileToTB is tried on normal files and on files that are not regular files,
 * where a guard thread makes sure loading never waits for a writer.
 */
#include "nonRegularFiles.h"
#include "prefsFixture.h"

#include "display/cfMain.h"
#include "display/cwAbout.h"
#include "graphics/shapedForm.h"
#include "menu/helpForm.h"
#include "menu/links.h"
#include "prefs/controls/loadFileToTB.h"
#include "prefs/controls/prefsControls.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtMath>

#include <atomic>
#include <thread>

namespace {

QString fileText(const QString& path)
{
    QFile file(path);
    // Gives an empty string when the file cannot be opened, so a missing file reads like an empty
    // one; the About test asserts the text is not empty for that reason.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void write(const QString& path, const QByteArray& bytes)
{
    // Makes the parent folders first. An ASSERT failing here returns from this helper only; the
    // calling test goes on.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What a command leaves behind: its questions and notices, and what it hands to the desktop.
struct Trace {
    QStringList messages;
    QStringList opened;
    // Defaulted equality lets EXPECT_EQ compare whole traces, and PrintTo shows a failing one as
    // the messages, then the opened targets.
    friend bool operator==(const Trace&, const Trace&) = default;
};

void PrintTo(const Trace& trace, std::ostream* out)
{
    *out << trace.messages.join(QStringLiteral(" | ")).toStdString() << " => "
         << trace.opened.join(QStringLiteral(", ")).toStdString();
}

// A control of the window and the widget menu's routine it leads to.
struct RouteCase {
    const char* name;
    std::function<void(planetPrefs&)> use;
    std::function<void()> routine;
};

// Donate is reached twice, from the button and from the menu entry, and both must match
// mnuCoffee_ClickEvent.
const RouteCase kRoutes[] = {
    {"Donate button", [](planetPrefs& w) { w.aboutPanel.btnDonate->click(); },
     mnuCoffee_ClickEvent},
    {"Update button", [](planetPrefs& w) { w.aboutPanel.btnUpdate->click(); }, mnuLatest_Click},
    {"Facebook button", [](planetPrefs& w) { w.aboutPanel.btnFacebook->click(); },
     mnuFacebook_Click},
    {"Donate entry", [](planetPrefs& w) { w.menu.mnuCoffee->trigger(); }, mnuCoffee_ClickEvent},
    {"Contact Support entry", [](planetPrefs& w) { w.menu.mnuSupport->trigger(); },
     mnuSupport_ClickEvent},
};

class Routes : public Prefs, public ::testing::WithParamInterface<RouteCase> {
protected:
    Trace run(const std::function<void()>& command)
    {
        // Clears what earlier steps recorded, so the trace holds only this command's boxes and
        // shell calls.
        fake().messageBoxes.clear();
        fake().shellCalls.clear();
        // Yes/no questions get Yes, so a command that asks first goes on to open its target.
        fake().defaultYesNo = Answer::Yes;
        command();
        Trace trace;
        for (const auto& box : fake().messageBoxes) trace.messages.append(box.text);
        for (const auto& call : fake().shellCalls) trace.opened.append(call.target);
        return trace;
    }
};

struct LoadCase {
    const char* name;
    const char* content; // nullptr: no file
    bool append;
    const char* shows;
};

// A missing file leaves the design text; appending joins without a line break, "design" and "more"
// giving "designmore"; CRLF line ends come in as LF.
const LoadCase kLoadCases[] = {
    {"no file", nullptr, false, "design"},
    {"replaced", "line one\nline two\n", false, "line one\nline two\n"},
    {"appended", "more", true, "designmore"},
    {"windows line ends", "one\r\ntwo\r\n", false, "one\ntwo\n"},
    {"empty file", "", false, ""},
};

class LoadingText : public Prefs, public ::testing::WithParamInterface<LoadCase> {};

} // namespace

TEST_F(Prefs, TheAboutPanelShowsTheVersionAndTheAboutTextOfTheProgramFolder)
{
    startWith("lastSelectedTab=about\r\n");
    planetPrefs& window = opened();
    EXPECT_EQ(window.aboutPanel.lblMajorVersion->text(), QString::number(ZAVOZI_VERSION_MAJOR));
    EXPECT_EQ(window.aboutPanel.lblMinorVersion->text(), QString::number(ZAVOZI_VERSION_MINOR));
    EXPECT_EQ(window.aboutPanel.lblRevisionNum->text(), QString::number(ZAVOZI_VERSION_PATCH));
    const QString about = fileText(fake().folder + QStringLiteral("/resources/txt/about.txt"));
    ASSERT_FALSE(about.isEmpty());
    EXPECT_EQ(window.aboutPanel.txtAboutText->toPlainText(), about);
    EXPECT_EQ(control<QLabel>("Label61")->text(), QStringLiteral(ZAVOZI_ORIGINATOR));
    EXPECT_EQ(control<QLabel>("Label60")->text(), QStringLiteral(ZAVOZI_DEVELOPER));
    EXPECT_TRUE(fake().messageBoxes.isEmpty());
}

TEST_F(Prefs, NoAboutTextLiesUnderTheScrollBarCover)
{
    // Each dpi opens its own window, which unloadEverything removes at the end of the pass.
    for (int dpi : {96, 192}) {
        fake().dpiX = fake().dpiY = dpi;
        startWith("lastSelectedTab=about\r\n");
        planetPrefs& window = opened();
        settle();
        QPlainTextEdit* box = window.aboutPanel.txtAboutText;
        // Rounded up, so a fractional margin pulls the text's right edge in by a whole pixel.
        const int margin = qCeil(box->document()->documentMargin());
        // The text's right edge is the viewport width less the margin, mapped into fraAbout so it
        // compares with the cover's x.
        const int textRight = box->viewport()
                                  ->mapTo(window.findChild<QGroupBox*>("fraAbout"),
                                          QPoint(box->viewport()->width() - margin, 0))
                                  .x();
        EXPECT_LE(textRight, window.aboutPanel.fraScrollbarCover->x()) << dpi;
        unloadEverything();
    }
}

TEST_F(Prefs, WithoutAboutTextThePanelKeepsItsDesignTextAndSaysNothing)
{
    startWith("lastSelectedTab=about\r\n");
    // The preferences are unloaded and the folder set to an empty scratch folder before the window
    // opens, so no about.txt can be found.
    unloadPreferences();
    fake().folder = scratch();
    planetPrefs& window = opened();
    EXPECT_TRUE(window.aboutPanel.txtAboutText->toPlainText().startsWith(
        QStringLiteral("Zavozi shows one picture on your desktop.")));
    EXPECT_TRUE(window.aboutPanel.txtAboutText->toPlainText().contains(
        QStringLiteral("could not be found")));
    EXPECT_EQ(window.aboutPanel.lblMajorVersion->text(), QString::number(ZAVOZI_VERSION_MAJOR));
    EXPECT_TRUE(fake().messageBoxes.isEmpty());
}

TEST_P(LoadingText, ATextFileFillsTheBox)
{
    QPlainTextEdit box;
    box.setPlainText(QStringLiteral("design"));
    const QString path = scratch() + QStringLiteral("/Resources/TXT/About.txt");
    // The file is written only for cases with content; the lookup below also uses backslashes as
    // separators.
    if (GetParam().content) write(path, GetParam().content);
    // Looked for as the system would, without regard to letter case.
    LoadFileToTB(&box, scratch() + QStringLiteral("\\resources\\txt\\about.txt"),
                 GetParam().append);
    EXPECT_EQ(box.toPlainText(), QString::fromUtf8(GetParam().shows));
    EXPECT_TRUE(fake().messageBoxes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Prefs, LoadingText, ::testing::ValuesIn(kLoadCases), caseName<LoadCase>);

TEST_P(Routes, LeadsToTheWidgetMenusOwnQuestionAndPage)
{
    startWith("lastSelectedTab=about\r\n");
    planetPrefs& window = opened();
    // The same Trace is taken from the window's control and from the routine called directly; each
    // must show one message and open one target.
    const Trace fromWindow = run([&] { GetParam().use(window); });
    const Trace fromMenu = run(GetParam().routine);
    EXPECT_EQ(fromWindow.messages.size(), 1);
    EXPECT_EQ(fromWindow.opened.size(), 1);
    EXPECT_EQ(fromWindow, fromMenu);
}

INSTANTIATE_TEST_SUITE_P(Prefs, Routes, ::testing::ValuesIn(kRoutes), caseName<RouteCase>);

// Runs `work` on this thread with a guard beside it: should the work wait on the FIFO at `path`
// for more than two seconds, the guard gives it a writer so it ends, and the answer is false.
bool endsWithoutAWriter(const std::function<void()>& work, const QString& path)
{
    std::atomic<bool> done = false;
    std::atomic<bool> fed = false;
    // The guard first waits up to two seconds, polling every 5 ms, so work that finishes quickly
    // never meets it.
    std::thread guard([&] {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        while (!done) {
            // A write-only, non-blocking open of a FIFO succeeds only while a reader has it open,
            // so success means the work is waiting on it; opening and closing once gives it a
            // writer and then end of file.
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                fed = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    work();
    done = true;
    guard.join();
    // True only when the guard never had to open the path.
    return !fed;
}

// The About text and the tab pictures of the program folder, each replaced by something that is
// no regular file: the box keeps its design text and the picture is missing, at once and without
// a word.
TEST_F(Prefs, ContentThatIsNoRegularFileIsMissingAtOnce)
{
    const QString text = scratch() + QStringLiteral("/resources/txt/about.txt");
    const QString picture = scratch() + QStringLiteral("/resources/images/general-icon.png");
    QDir().mkpath(QFileInfo(text).path());
    QDir().mkpath(QFileInfo(picture).path());
    for (const NonRegularFile& special : nonRegularFiles()) {
        // Whatever the previous pass left, file or folder, is removed before the next special file
        // is made.
        QFile::remove(text);
        QDir().rmdir(text);
        // Kinds that cannot be made here are skipped.
        if (!special.make(text)) continue;
        QPlainTextEdit box;
        box.setPlainText(QStringLiteral("design"));
        EXPECT_TRUE(endsWithoutAWriter(
            [&] {
                LoadFileToTB(&box, scratch() + QStringLiteral("\\resources\\txt\\about.txt"),
                             false);
            },
            text))
            << special.name;
        EXPECT_EQ(box.toPlainText(), QStringLiteral("design")) << special.name;

        QFile::remove(picture);
        QDir().rmdir(picture);
        // A picture that cannot be made also ends this pass.
        if (!special.make(picture)) continue;
        PictureBox icon(nullptr);
        bool loaded = true;
        // loadPicture must return false without waiting, and no message box may appear.
        EXPECT_TRUE(endsWithoutAWriter([&] { loaded = icon.loadPicture(picture); }, picture))
            << special.name;
        EXPECT_FALSE(loaded) << special.name;
        EXPECT_TRUE(fake().messageBoxes.isEmpty()) << special.name;
    }
}

TEST_F(Prefs, DebugInfoSaysTheDebugModeIsNotYetEnabled)
{
    startWith("lastSelectedTab=about\r\n");
    opened().aboutPanel.btnAboutDebugInfo->click();
    // Exactly one message, with only an OK button and the program name as its title.
    ASSERT_EQ(fake().messageBoxes.size(), 1);
    EXPECT_EQ(fake().messageBoxes.first().text,
              QStringLiteral("The debug mode is not yet enabled."));
    EXPECT_EQ(fake().messageBoxes.first().title, QStringLiteral("Zavozi"));
    EXPECT_EQ(fake().messageBoxes.first().style.buttons, MessageButtons::Ok);
}

TEST_F(Prefs, TheAboutEntryOpensTheAboutOverlay)
{
    startWith("");
    opened().menu.mnuAbout->trigger();
    // The entry shows the main window's about form and starts the about widget's fade-in timer.
    EXPECT_TRUE(gblMainWindow->aboutForm->isVisible());
    EXPECT_TRUE(gblAboutWidget->fadeInTimer().isEnabled());
}

TEST_F(Prefs, ARightPressOnTheAboutTextShowsTheWindowsMenuNotTheEditMenu)
{
    startWith("lastSelectedTab=about\r\n");
    planetPrefs& window = opened();
    QWidget* page = window.aboutPanel.txtAboutText->viewport();
    const QPoint at(20, 20);
    auto press = [&](Qt::MouseButton button) {
        QMouseEvent event(QEvent::MouseButtonPress, at, page->mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(page, &event);
    };

    press(Qt::LeftButton);
    // A left press shows no menu.
    EXPECT_FALSE(window.menu.prefsMnuPopmenu->isVisible());

    // The toolkit follows a right press with a request for a context menu. An edit menu would
    // run its own loop; whatever pops up is noted and closed from inside it.
    QWidget* popup = nullptr;
    // Queued with no delay before the right press, it runs at the first event loop pass, inside a
    // menu's own loop or at processEvents below, and closes every popup so such a loop returns.
    QTimer::singleShot(0, &window, [&popup] {
        popup = QApplication::activePopupWidget();
        while (QWidget* open = QApplication::activePopupWidget()) open->close();
    });
    press(Qt::RightButton);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, page->mapToGlobal(at));
    QCoreApplication::sendEvent(page, &request);
    QCoreApplication::processEvents();
    // The popup found must be the window's own menu, not an edit menu of the text box.
    EXPECT_EQ(popup, window.menu.prefsMnuPopmenu);
}
