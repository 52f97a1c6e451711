/*
 * Exercises the development panel of the preferences window: the two file-choosing buttons, the
 * folder-of-a-path helper, the debugging switch and the editor group it greys out, and the source
 * link. Each test writes its settings text with startWith, then takes the window from opened() and
 * drives its controls directly. The fake() platform stands in for dialogs, message boxes and shell
 * calls, so answers and the chosen file are queued on it before a click and what was asked is read
 * back from it afterwards. scratch() gives a folder the tests may fill with files.
 */
#include "prefsFixture.h"

#include <cstdlib>

#include "prefs/controls/selectTargetFile.h"
#include "settings/settingsFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>

#include <tuple>

namespace {

// Makes an empty file, creating its folders first; opening WriteOnly creates or truncates it, and
// it closes when the function returns. An ASSERT here only leaves this helper, not the calling
// test.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// Where the dialog opens for the path already in the box ("<s>" is a scratch folder holding
// notes/a.txt; "<p>" the program folder).
struct StartCase {
    const char* name;
    const char* boxText;
    const char* startFolder;
};

// An existing file starts the dialog in its own folder and an existing folder in itself, both kept
// in the letter case and separators typed. A path that is not there, or bare words, fall back to
// the program folder. An empty box gives an empty start folder.
const StartCase kStartCases[] = {
    {"empty box", "", ""},
    {"existing file", "<s>/notes/a.txt", "<s>/notes"},
    {"existing file in the system form and other letter case", "<s>\\NOTES\\A.TXT", "<s>\\NOTES"},
    {"existing folder", "<s>/notes", "<s>/notes"},
    {"nothing of that name", "<s>/nowhere/b.txt", "<p>"},
    {"plain words", "notepad", "<p>"},
};

class StartFolder : public Prefs, public ::testing::WithParamInterface<StartCase> {
protected:
    // Only the placeholders are replaced, so whatever separators scratch() returns stay as they
    // are and only the typed remainder is in the system form.
    QString expand(const char* text)
    {
        return QString::fromUtf8(text)
            .replace(QStringLiteral("<s>"), scratch())
            .replace(QStringLiteral("<p>"), fake().folder);
    }
};

// One choice in the dialog and what follows from it.
struct ChoiceCase {
    const char* name;
    // An empty string becomes an empty QString in the test, which the fake dialog returns as a
    // cancel.
    const char* chosen; // "" cancels; relative to the scratch folder otherwise
    bool exists;        // the chosen file is there before
    Answer answer;      // to the create question, if asked
    bool asked;
    bool fileAfter;
};

// A cancel leaves the box's earlier text and asks nothing. An existing file is taken without a
// question, and only a file that is not there prompts the create question.
const ChoiceCase kChoiceCases[] = {
    {"cancelled", "", false, Answer::Yes, false, false},
    {"existing file", "/old.txt", true, Answer::Yes, false, true},
    {"new file created on Yes", "/new.txt", false, Answer::Yes, true, true},
    {"new file left alone on No", "/new.txt", false, Answer::No, true, false},
};

class Choosing : public Prefs, public ::testing::WithParamInterface<ChoiceCase> {};

// Compared exactly, so its spacing and punctuation must match the message the panel shows.
const QString kCreateQuestion = QStringLiteral(
    "The file doesn't currently exist, do you want me to create the chosen file,    -  are you sure?");

// Sent straight to the widget at its centre and handled before sendEvent returns, so no real
// pointer or window activation is needed.
void dblClick(QWidget* target)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QMouseEvent event(QEvent::MouseButtonDblClick, at, target->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Also used on another widget to take the pointer off the link, as a real move would.
void moveOver(QWidget* target)
{
    const QPointF at(2, 2);
    QMouseEvent event(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

TEST_P(StartFolder, TheDialogOpensInTheFolderTheBoxPointsTo)
{
    // The file must exist before the window opens, since the existing-file and existing-folder
    // cases depend on it.
    touch(scratch() + QStringLiteral("/notes/a.txt"));
    startWith("");
    planetPrefs& window = opened();
    window.developmentPanel.txtOpenFile->setText(expand(GetParam().boxText));
    window.developmentPanel.btnOpenFile->click();
    // Exactly one dialog request per click; a second would mean the button opened the dialog
    // twice.
    ASSERT_EQ(fake().fileRequests.size(), 1);
    const FileDialogRequest& request = fake().fileRequests.first();
    EXPECT_EQ(request.startFolder, expand(GetParam().startFolder));
    EXPECT_EQ(request.title, QStringLiteral("Select a File Target"));
    ASSERT_EQ(request.filters.size(), 2);
    EXPECT_EQ(request.filters[0],
              std::make_pair(QStringLiteral("Text Files"), QStringLiteral("*.txt")));
    EXPECT_EQ(request.filters[1],
              std::make_pair(QStringLiteral("All Files"), QStringLiteral("*.*")));
    // Zero-based, so 1 selects the second filter.
    EXPECT_EQ(request.initialFilter, 1); // All Files
}

INSTANTIATE_TEST_SUITE_P(Prefs, StartFolder, ::testing::ValuesIn(kStartCases), caseName<StartCase>);

TEST_P(Choosing, TheChosenFileFillsTheBoxAndANewOneIsMadeOnlyOnYes)
{
    const ChoiceCase& c = GetParam();
    // A first character of zero marks the cancel case.
    const QString chosen = *c.chosen ? scratch() + QString::fromUtf8(c.chosen) : QString();
    if (c.exists) touch(chosen);
    startWith("debug=1\r\nopenFile=C:\\before.txt\r\ndefaultEditor=C:\\before.pro\r\n");
    planetPrefs& window = opened();
    fake().fileAnswer = chosen;
    // One queued answer per button, as each of the two buttons may ask the question once.
    fake().answers = {c.answer, c.answer};
    // Both buttons behave alike, each on its own box.
    for (auto [button, box, before] :
         {std::make_tuple(window.developmentPanel.btnOpenFile, window.developmentPanel.txtOpenFile,
                          "C:\\before.txt"),
          std::make_tuple(window.developmentPanel.btnDefaultEditor,
                          window.developmentPanel.txtDefaultEditor, "C:\\before.pro")}) {
        SCOPED_TRACE(button->objectName().toStdString());
        // Undoes what the previous button's pass did to the file and the recordings, so both
        // buttons start from the same state. Save is disabled first so that enabling it by the
        // choice can be seen.
        QFile::remove(chosen);
        if (c.exists) touch(chosen);
        fake().messageBoxes.clear();
        window.btnSave->setEnabled(false);
        button->click();
        EXPECT_EQ(box->text(), chosen.isEmpty() ? QString::fromLatin1(before) : chosen);
        // Save is enabled only when a file was actually chosen; a cancel leaves it off.
        EXPECT_EQ(window.btnSave->isEnabled(), !chosen.isEmpty());
        if (c.asked) {
            ASSERT_EQ(fake().messageBoxes.size(), 1);
            EXPECT_EQ(fake().messageBoxes.first().text, kCreateQuestion);
            EXPECT_EQ(fake().messageBoxes.first().title, QStringLiteral("Zavozi"));
            EXPECT_EQ(fake().messageBoxes.first().style,
                      (MessageStyle{MessageButtons::YesNo, MessageIcon::None}));
        } else {
            EXPECT_TRUE(fake().messageBoxes.isEmpty());
        }
        if (!chosen.isEmpty()) {
            EXPECT_EQ(QFile::exists(chosen), c.fileAfter);
            if (c.fileAfter && !c.exists) {
                // A file made on Yes is created empty.
                EXPECT_EQ(QFileInfo(chosen).size(), 0);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Prefs, Choosing, ::testing::ValuesIn(kChoiceCases), caseName<ChoiceCase>);

TEST_F(Prefs, ANewFileThatCannotBeMadeIsReportedAndTheBoxKeepsItsName)
{
    startWith("");
    planetPrefs& window = opened();
    // The folder does not exist, so creating the file fails after Yes is answered.
    const QString chosen = scratch() + QStringLiteral("/no such folder/new.txt");
    fake().fileAnswer = chosen;
    fake().answers = {Answer::Yes};
    window.developmentPanel.btnOpenFile->click();
    // The first message box is the create question and the second the error report.
    ASSERT_EQ(fake().messageBoxes.size(), 2);
    EXPECT_EQ(fake().messageBoxes[1].text,
              QStringLiteral(
                  "Error 76 (Path not found) in procedure btnOpenFile_Click of Form planetPrefs"));
    // The chosen name stays in the box even though no file could be made.
    EXPECT_EQ(window.developmentPanel.txtOpenFile->text(), chosen);
    EXPECT_FALSE(QFile::exists(chosen));
}

// Both slash and backslash count as separators and the last one wins, so "/home/u\\mixed.txt"
// gives "/home/u". A name with no separator, an empty path, and a file directly under "/" all give
// an empty folder, not "/".
TEST_F(Prefs, TheFolderOfAPathIsWhatComesBeforeItsLastSeparator)
{
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Zavozi\\CMakeLists.txt", "C:\\Zavozi"}, {"/home/u/notes.txt", "/home/u"},
        {"/home/u\\mixed.txt", "/home/u"}, {"notes.txt", ""}, {"", ""}, {"/top.txt", ""},
    };
    // clang-format on
    for (const auto& [path, folder] : cases)
        EXPECT_EQ(fGetDirectory(QString::fromUtf8(path)), QString::fromUtf8(folder)) << path;
}

struct DebugCase {
    const char* name;
    // Combo indices applied in order; only the last decides whether debugging ends up on.
    std::initializer_list<int> switches;
};

class DebugSwitch : public Prefs, public ::testing::WithParamInterface<DebugCase> {};

const DebugCase kDebugCases[] = {{"off", {0}}, {"off and on again", {0, 1}}};

TEST_P(DebugSwitch, SavingKeepsTheStoredEditorPathAndTheExampleIsOnlyAHint)
{
    startWith("debug=1\r\ndefaultEditor=C:\\src\\z.pro\r\nlastSelectedTab=development\r\n");
    planetPrefs& window = opened();
    // Index 1 is on and index 0 off, as the check below reads it.
    for (int index : GetParam().switches) window.developmentPanel.cmbDebug->setCurrentIndex(index);
    settle();
    saveSnapshot(window.grab().toImage(),
                 QStringLiteral("prefs-development-debug-%1.png")
                     .arg(QString::fromLatin1(GetParam().name).replace(' ', '-')));
    const bool on = window.developmentPanel.cmbDebug->currentIndex() == 1;
    // The stored path stays in the box as real text while the group is greyed; the example is only
    // the placeholder.
    EXPECT_EQ(window.developmentPanel.txtDefaultEditor->text(), QStringLiteral("C:\\src\\z.pro"));
    EXPECT_EQ(window.developmentPanel.txtDefaultEditor->placeholderText(),
              QStringLiteral("eg. C:\\Zavozi\\CMakeLists.txt"));
    // The editor box, its button and both captions follow the switch together.
    for (const char* name : {"txtDefaultEditor", "btnDefaultEditor", "lblDebug(7)", "lblDebug(9)"})
        EXPECT_EQ(control<QWidget>(name)->isEnabled(), on) << name;
    window.btnSave->click();
    EXPECT_EQ(stored("defaultEditor"), QStringLiteral("C:\\src\\z.pro"));
    EXPECT_EQ(stored("debug"), on ? QStringLiteral("1") : QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Prefs, DebugSwitch, ::testing::ValuesIn(kDebugCases), caseName<DebugCase>);

TEST_F(Prefs, WithNoStoredEditorTheBoxShowsTheExampleAsAHintAndSavesNothing)
{
    startWith("debug=0\r\n");
    planetPrefs& window = opened();
    EXPECT_TRUE(window.developmentPanel.txtDefaultEditor->text().isEmpty());
    EXPECT_EQ(window.developmentPanel.txtDefaultEditor->placeholderText(),
              QStringLiteral("eg. C:\\Zavozi\\CMakeLists.txt"));
    // Save is forced on so the click really saves. An empty stored value then shows the
    // placeholder example is never written as the path.
    window.btnSave->setEnabled(true);
    window.btnSave->click();
    EXPECT_EQ(stored("defaultEditor"), QString());
}

TEST_F(Prefs, DoubleClickingTheSourceLinkAsksAndOpensTheRepositoryOnlyOnYes)
{
    startWith("lastSelectedTab=development\r\n");
    planetPrefs& window = opened();
    // Yes then No, with the recordings cleared each round, so the No round cannot see the Yes
    // round's shell call.
    for (Answer answer : {Answer::Yes, Answer::No}) {
        fake().messageBoxes.clear();
        fake().shellCalls.clear();
        fake().answers = {answer};
        dblClick(window.developmentPanel.lblGitHub);
        ASSERT_EQ(fake().messageBoxes.size(), 1);
        EXPECT_EQ(
            fake().messageBoxes.first().text,
            QStringLiteral(
                "This option opens a browser window and take you straight to Github. Proceed?"));
        EXPECT_EQ(fake().messageBoxes.first().title, QStringLiteral("Zavozi"));
        EXPECT_EQ(fake().messageBoxes.first().style,
                  (MessageStyle{MessageButtons::YesNo, MessageIcon::Warning}));
        if (answer == Answer::Yes) {
            ASSERT_EQ(fake().shellCalls.size(), 1);
            EXPECT_EQ(fake().shellCalls.first().kind, FakePlatform::ShellCall::Open);
            EXPECT_EQ(fake().shellCalls.first().target, QStringLiteral(ZAVOZI_URL_SOURCE));
        } else {
            EXPECT_TRUE(fake().shellCalls.isEmpty());
        }
    }
}

TEST_F(Prefs, TheSourceLinkTakesTheHighlightColourUnderThePointerAndGivesItBackOnLeaving)
{
    startWith("lastSelectedTab=development\r\n");
    planetPrefs& window = opened();
    const QPalette system = QApplication::palette();
    // If the two colours were equal, the hover change below could not be told apart from no change
    // at all.
    ASSERT_NE(system.color(QPalette::Highlight), system.color(QPalette::ButtonText));
    // Reads the label's palette afresh on each call, so each check sees the colour after the
    // latest event.
    auto colour = [&] {
        return window.developmentPanel.lblGitHub->palette().color(QPalette::WindowText);
    };
    moveOver(window.developmentPanel.lblGitHub);
    // The highlight's hue, deepened as far as the shade needs for text (prefsContrastTest).
    EXPECT_LE(std::abs(colour().hue() - system.color(QPalette::Highlight).hue()), 4);
    EXPECT_NE(colour(), system.color(QPalette::ButtonText));
    // Moving onto another control restores the colour just as a Leave event does.
    moveOver(window.developmentPanel.fraDefaultEditor);
    EXPECT_EQ(colour(), system.color(QPalette::ButtonText));
    moveOver(window.developmentPanel.lblGitHub);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(window.developmentPanel.lblGitHub, &leave);
    EXPECT_EQ(colour(), system.color(QPalette::ButtonText));
}

TEST_F(Prefs, TheEditorGroupStillLooksGreyedInAChosenTextColour)
{
    startWith(
        "debug=0\r\ndefaultEditor=C:\\src\\z.pro\r\nprefsFont=times new roman\r\nprefsFontColour=255\r\n");
    planetPrefs& window = opened();
    // The settings above give prefsFontColour=255, which is expected to come out as pure red, so
    // the number holds red in its lowest byte.
    const QColor red(255, 0, 0);
    // The greyed colours are the window's, which its shade gives it.
    const QColor greyed = window.palette().color(QPalette::Disabled, QPalette::WindowText);
    ASSERT_NE(greyed, red);
    // The enabled colour follows the chosen text colour, while the disabled colour stays the one
    // from the window's palette.
    for (QWidget* control : {static_cast<QWidget*>(window.developmentPanel.lblDebug7),
                             static_cast<QWidget*>(window.developmentPanel.lblDebug9)}) {
        EXPECT_EQ(control->palette().color(QPalette::Active, QPalette::WindowText), red);
        EXPECT_EQ(control->palette().color(QPalette::Disabled, QPalette::WindowText), greyed);
    }
    // The greyed editor box's text also takes its disabled colour from the window, not from the
    // chosen colour.
    EXPECT_EQ(window.developmentPanel.txtDefaultEditor->palette().color(QPalette::Disabled,
                                                                        QPalette::Text),
              window.palette().color(QPalette::Disabled, QPalette::Text));
}
