/*
 * Tests the Linux platform layer through its public calls: case-insensitive mapping of backslashed
 * paths, turning Run-key string writes into an XDG autostart entry, the config folder from XDG
 * variables, starting programs with no shell, sounds that cannot play, finding the content folder,
 * and setting up the file and font dialogs. The fixture makes empty files under the scratch folder
 * and reads back the autostart entry. valueText and execArguments undo desktop-entry escaping and
 * Exec quoting, so several tests check what a session would run rather than the exact text
 * written. entryKeys turns the entry into a key map.
 */
#include "nonRegularFiles.h"
#include "platform/eventSounds.h"
#include "platform/linuxPlatform.h"
#include "platform/logonStore.h"
#include "platform/systemPath.h"
#include "settings/settingsFile.h"
#include "testSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QHash>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <cerrno>

namespace {

class PlatformLayer : public ZavoziTest {
protected:
    // Creates the parent folders and an empty file, and returns the full path; the file closes
    // when the QFile leaves scope.
    QString make(const QString& relative)
    {
        const QString path = scratch() + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }
    // Gives an empty string when the entry does not exist, so every key read from it then comes
    // back empty.
    QString entryText() const
    {
        QFile file(configFolder() + QStringLiteral("/autostart/ZadiviRadivi.desktop"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(PlatformLayer, SystemPathsFindPartsWithoutRegardToCase)
{
    // The file on disk uses mixed case, so the second case, all in other case, must still reach
    // it.
    const QString real = make(QStringLiteral("Resources/images/about.png"));
    const QString root = scratch();
    // For a missing part the spelling on disk is used as far as parts exist, then the given
    // spelling: "resources\missing" becomes "Resources/missing"; a trailing slash stays and an
    // empty path stays empty.
    const struct {
        QString system;
        QString native;
    } cases[] = {
        {root + QStringLiteral("\\Resources\\images\\about.png"), real},
        {root + QStringLiteral("\\resources\\IMAGES\\About.PNG"), real},
        {root + QStringLiteral("\\resources\\missing\\x.png"),
         root + QStringLiteral("/Resources/missing/x.png")},
        {root + QStringLiteral("/Resources/images/"), root + QStringLiteral("/Resources/images/")},
        {QString(), QString()},
    };
    for (const auto& c : cases) EXPECT_EQ(nativePath(c.system), c.native) << c.system.toStdString();
}

TEST_F(PlatformLayer, LogonEntryStartsTheProgram)
{
    // The folder name holds a space and a dollar sign, both of which need quoting in Exec.
    const QString program = make(QStringLiteral("my $folder/Zavozi"));
    const QString folder = QFileInfo(program).absolutePath();
    // The stored command names a backslashed "Zavozi.exe", yet the test expects Exec to name the
    // real file without the suffix.
    savestring(kHiveCurrentUser, kRunKeyPath, QStringLiteral("ZadiviRadivi"),
               QLatin1Char('"') + folder + QStringLiteral("\\Zavozi.exe\""));
    const QString text = entryText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=") + desktopExecFor(program)))
        << text.toStdString();
    // In C++ this literal is two backslashes before $folder: Exec quoting writes \$ and the
    // desktop-entry string escape doubles that backslash.
    EXPECT_TRUE(text.contains(QStringLiteral("\\\\$folder"))) << "a dollar sign is escaped";
    EXPECT_FALSE(text.contains(QStringLiteral("Hidden=true")));

    // Clearing keeps the entry, hidden, with its command.
    savestring(kHiveCurrentUser, kRunKeyPath, QStringLiteral("ZadiviRadivi"), QString());
    EXPECT_TRUE(entryText().contains(QStringLiteral("Hidden=true")));
    EXPECT_TRUE(entryText().contains(QStringLiteral("Exec=")));
}

// A string value as a desktop-entry reader gives it: its escapes undone.
QString valueText(const QString& value)
{
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash as the last character is kept as it is; \s, \n, \t and \r give their
        // characters, and any other escaped character stands for itself, so "\\" gives one
        // backslash.
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value[++i];
            unescaped += next == QLatin1Char('s')   ? QChar(' ')
                         : next == QLatin1Char('n') ? QChar('\n')
                         : next == QLatin1Char('t') ? QChar('\t')
                         : next == QLatin1Char('r') ? QChar('\r')
                                                    : next;
        } else {
            unescaped += value[i];
        }
    }
    return unescaped;
}

// The desktop-entry rules as a session starter applies them: the value's own escapes first, then
// the Exec quoting, then the field code %% (the only one an autostart entry may hold).
QStringList execArguments(const QString& value)
{
    // Traced: the written value "/my \\$folder/Zavozi" in quotes becomes "/my \$folder/Zavozi"
    // here, and the quoted backslash below then gives the argument /my $folder/Zavozi.
    const QString unescaped = valueText(value);
    QStringList arguments;
    QString current;
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        // A backslash escapes only inside quotes and takes the next character whatever it is.
        if (quoted && c == QLatin1Char('\\') && i + 1 < unescaped.size()) {
            current += unescaped[++i];
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
            any = true;
        } else if (!quoted && c == QLatin1Char(' ')) {
            if (any) arguments.append(current);
            current.clear();
            any = false;
        } else if (c == QLatin1Char('%') && i + 1 < unescaped.size() &&
                   unescaped[i + 1] == QLatin1Char('%')) {
            current += c;
            ++i;
            any = true;
        } else {
            current += c;
            any = true;
        }
    }
    if (any) arguments.append(current);
    return arguments;
}

QHash<QString, QString> entryKeys(const QString& text)
{
    QHash<QString, QString> keys;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Splits at the first '=', so later '=' stay in the value; lines with no key, such as the
        // group header, are skipped, and a repeated key keeps its last value.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0) keys.insert(line.left(equals), line.mid(equals + 1));
    }
    return keys;
}

TEST_F(PlatformLayer, AutostartEntryIsCompleteAndStartsAwkwardPaths)
{
    // Each path holds something Exec must quote or escape: a space, a quote, a percent sign, a
    // trailing blank, a tab, shell characters and non-ASCII text.
    for (const char* relative :
         {"plain/Zavozi", "my folder/Zavozi", "say \"hi\"/Zavozi", "100% sure/Zavozi",
          "blank at the end/Zavozi ", "tab\there/Zavozi", "$HOME `id`/Zavozi", "ünïcødé дом/Zavozi",
          "semi;colon & 'quote'/Zavozi"}) {
        const QString program = make(QString::fromUtf8(relative));
        savestring(kHiveCurrentUser, kRunKeyPath, QStringLiteral("ZadiviRadivi"),
                   QLatin1Char('"') + program + QLatin1Char('"'));
        // Each pass rewrites the same entry, so the keys read are those of this pass.
        const QHash<QString, QString> keys = entryKeys(entryText());
        EXPECT_EQ(keys.value(QStringLiteral("Type")), "Application") << relative;
        EXPECT_EQ(keys.value(QStringLiteral("Name")), "Zavozi") << relative;
        EXPECT_FALSE(keys.value(QStringLiteral("Comment")).isEmpty()) << relative;
        EXPECT_FALSE(keys.value(QStringLiteral("Icon")).isEmpty()) << relative;
        EXPECT_EQ(keys.value(QStringLiteral("Hidden")), "false") << relative;
        EXPECT_EQ(keys.value(QStringLiteral("X-GNOME-Autostart-enabled")), "true") << relative;
        // Read back as a session reads it, Exec must give exactly one argument, the program's full
        // path.
        EXPECT_EQ(execArguments(keys.value(QStringLiteral("Exec"))), QStringList{program})
            << relative;
        // The path as it is, without the command's quotes: a session looks for that very file.
        EXPECT_EQ(valueText(keys.value(QStringLiteral("TryExec"))), program) << relative;
    }
    // Turning off must flip both the standard Hidden key and the GNOME-specific enabled key.
    savestring(kHiveCurrentUser, kRunKeyPath, QStringLiteral("ZadiviRadivi"), QString());
    const QHash<QString, QString> off = entryKeys(entryText());
    EXPECT_EQ(off.value(QStringLiteral("Hidden")), "true");
    EXPECT_EQ(off.value(QStringLiteral("X-GNOME-Autostart-enabled")), "false");
}

// Installed, the program is found by its name on the PATH and the entry names it so; a copy run
// from its build folder, or one that another program of the same name hides, by its full path.
TEST_F(PlatformLayer, AutostartEntryNamesTheProgramAsItIsFound)
{
    // The installed copy and the built copy differ by case of the name, so a search for "Zavozi"
    // never finds the lower-case files.
    const QString installed = make(QStringLiteral("usr/bin/zavozi"));
    const QString other = make(QStringLiteral("opt/bin/zavozi"));
    const QString built = make(QStringLiteral("build/src/Zavozi"));
    for (const QString& program : {installed, other, built})
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString bin = QFileInfo(installed).absolutePath();
    const QString otherBin = QFileInfo(other).absolutePath();
    // Traced: with "/nowhere:" first, the search goes on to bin and finds the installed file, so
    // the bare name is written; with otherBin first, another zavozi is found first, so the full
    // path is written; for the build, bin holds only lower-case zavozi, so the build's own folder
    // supplies "Zavozi".
    const struct {
        const char* name;
        QString program;
        QString searchPath;
        QString exec;
        QString tryExec;
    } cases[] = {
        {"installed, on the PATH", installed, QStringLiteral("/nowhere:") + bin,
         QStringLiteral("zavozi"), QStringLiteral("zavozi")},
        {"installed, another zavozi first", installed, otherBin + QLatin1Char(':') + bin,
         desktopExecFor(installed), installed},
        {"installed, not on the PATH", installed, otherBin, desktopExecFor(installed), installed},
        {"build folder", built, bin + QLatin1Char(':') + QFileInfo(built).absolutePath(),
         QStringLiteral("Zavozi"), QStringLiteral("Zavozi")},
        {"build folder, not on the PATH", built, bin, desktopExecFor(built), built},
    };
    for (const auto& c : cases) {
        // The search path is passed explicitly, so the result does not depend on the test
        // machine's PATH.
        saveAutostartEntry(configFolder(), QStringLiteral("ZadiviRadivi"),
                           QLatin1Char('"') + c.program + QLatin1Char('"'), c.searchPath);
        const QHash<QString, QString> keys = entryKeys(entryText());
        EXPECT_EQ(keys.value(QStringLiteral("Exec")), c.exec) << c.name;
        EXPECT_EQ(keys.value(QStringLiteral("TryExec")), c.tryExec) << c.name;
        EXPECT_EQ(keys.value(QStringLiteral("Name")), "Zavozi") << c.name;
    }
}

// An entry written before TryExec was, turned on again, gains it; turned off, it keeps how it
// starts the program, TryExec included, and gives no second copy of either line.
TEST_F(PlatformLayer, AutostartEntryWrittenBeforeGainsTryExec)
{
    const QString program = make(QStringLiteral("build/Zavozi"));
    const QString entryPath = configFolder() + QStringLiteral("/autostart/ZadiviRadivi.desktop");
    QDir().mkpath(QFileInfo(entryPath).absolutePath());
    QFile old(entryPath);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // An entry with Exec but no TryExec line.
    old.write("[Desktop Entry]\nType=Application\nName=Zavozi\nExec=\"/old/Zavozi\"\n"
              "Hidden=false\nX-GNOME-Autostart-enabled=true\n");
    old.close();

    saveAutostartEntry(configFolder(), QStringLiteral("ZadiviRadivi"),
                       QLatin1Char('"') + program + QLatin1Char('"'), QString());
    QHash<QString, QString> keys = entryKeys(entryText());
    EXPECT_EQ(keys.value(QStringLiteral("Exec")), desktopExecFor(program));
    EXPECT_EQ(keys.value(QStringLiteral("TryExec")), program);

    // Turned off, the entry keeps its Exec and TryExec and only changes Hidden.
    saveAutostartEntry(configFolder(), QStringLiteral("ZadiviRadivi"), QString(), QString());
    const QString text = entryText();
    keys = entryKeys(text);
    EXPECT_EQ(keys.value(QStringLiteral("Hidden")), "true");
    EXPECT_EQ(keys.value(QStringLiteral("Exec")), desktopExecFor(program));
    EXPECT_EQ(keys.value(QStringLiteral("TryExec")), program);
    // Two matches because "TryExec=" also contains "Exec=": one line of each, no duplicates.
    EXPECT_EQ(text.count(QStringLiteral("Exec=")), 2) << text.toStdString();
}

// Whatever stands in the entry's place, turning it on fails with the system's reason and leaves
// it as it is, and turning it off succeeds without a write, since nothing there starts the
// program; what the entry does is read from what is there.
TEST_F(PlatformLayer, AutostartEntryThatCannotBeWrittenSaysWhy)
{
    const QString name = QStringLiteral("ZadiviRadivi");
    const QString entryPath = autostartEntryPath(configFolder(), name);
    const QString program = QLatin1Char('"') + make(QStringLiteral("build/Zavozi")) + '"';
    const auto reset = [&] {
        QDir(configFolder() + QStringLiteral("/autostart")).removeRecursively();
        QFile::remove(configFolder() + QStringLiteral("/autostart"));
    };
    for (const NonRegularFile& special : nonRegularFiles()) {
        reset();
        QDir().mkpath(QFileInfo(entryPath).absolutePath());
        // A kind of special file that cannot be made here is skipped rather than failed.
        if (!special.make(entryPath)) continue;
        // The file type is taken before saving so the test can show that neither save replaced the
        // special file.
        const mode_t before = fileTypeAt(entryPath);
        QString reason;
        EXPECT_FALSE(saveAutostartEntry(configFolder(), name, program, QString(), &reason))
            << special.name;
        EXPECT_FALSE(reason.isEmpty()) << special.name;
        EXPECT_EQ(fileTypeAt(entryPath), before) << special.name << ": left as it was";
        EXPECT_FALSE(autostartEntryStarts(configFolder(), name)) << special.name;
        // Turning off succeeds with no write, and the type check after it shows the special file
        // was left in place.
        EXPECT_TRUE(saveAutostartEntry(configFolder(), name, QString(), QString(), &reason))
            << special.name << ": " << reason.toStdString();
        EXPECT_EQ(fileTypeAt(entryPath), before) << special.name;
    }
    // Checked after all the special files: this path must not have been created by any save above.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/nonexistent/zavozi")))
        << "nothing is written through a link to nothing";

    // A file where the entries' folder goes: no entry can be made.
    reset();
    // A regular file named autostart takes the place of the entries' folder.
    QFile blocker(configFolder() + QStringLiteral("/autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString reason;
    EXPECT_FALSE(saveAutostartEntry(configFolder(), name, program, QString(), &reason));
    // The reason must be the system's text for ENOTDIR exactly, not a message of the program's
    // own.
    EXPECT_EQ(reason, qt_error_string(ENOTDIR));
    EXPECT_TRUE(saveAutostartEntry(configFolder(), name, QString(), QString(), &reason));

    // Written, the entry starts the program until it is turned off.
    reset();
    EXPECT_TRUE(saveAutostartEntry(configFolder(), name, program, QString(), &reason));
    EXPECT_TRUE(autostartEntryStarts(configFolder(), name));
    EXPECT_TRUE(saveAutostartEntry(configFolder(), name, QString(), QString(), &reason));
    EXPECT_FALSE(autostartEntryStarts(configFolder(), name));
}

// Three writes that must not make an entry: a different key path, a hive value other than
// kHiveCurrentUser, and a value name holding "../".
TEST_F(PlatformLayer, LogonStoreIgnoresOtherKeys)
{
    savestring(kHiveCurrentUser, QStringLiteral("SOFTWARE\\Other"), QStringLiteral("ZadiviRadivi"),
               QStringLiteral("x"));
    savestring(0x80000002u, kRunKeyPath, QStringLiteral("ZadiviRadivi"), QStringLiteral("x"));
    savestring(kHiveCurrentUser, kRunKeyPath, QStringLiteral("../escape"), QStringLiteral("x"));
    // Passes whether the autostart folder is missing or is present but empty.
    EXPECT_FALSE(QDir(configFolder() + QStringLiteral("/autostart")).exists() &&
                 !QDir(configFolder() + QStringLiteral("/autostart")).isEmpty());
}

// A relative XDG_CONFIG_HOME is ignored in favour of HOME/.config, a trailing slash is dropped,
// and with both empty the answer is an empty string.
TEST_F(PlatformLayer, ApplicationDataFolderFollowsXdg)
{
    LinuxPlatform linux;
    const QByteArray savedHome = qgetenv("HOME");
    const struct {
        const char* config;
        const char* home;
        const char* expected;
    } cases[] = {{"/xdg/config", "/home/u", "/xdg/config"},
                 {"", "/home/u", "/home/u/.config"},
                 {"relative/config", "/home/u", "/home/u/.config"},
                 {"/xdg/config/", "/home/u", "/xdg/config"},
                 {"", "", ""}};
    for (const auto& c : cases) {
        qputenv("XDG_CONFIG_HOME", c.config);
        qputenv("HOME", c.home);
        EXPECT_EQ(linux.configFolder(), QString::fromLatin1(c.expected)) << c.config;
    }
    // HOME is put back so later tests see the real home folder.
    qputenv("HOME", savedHome);
}

TEST_F(PlatformLayer, RunStartsOneProgramAndNeverAShell)
{
    LinuxPlatform linux;
    const QString marker = scratch() + QStringLiteral("/ran");
    const QString script = scratch() + QStringLiteral("/tool.sh");
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n");
    }
    QFile::setPermissions(script,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Texts that a shell would split into commands are one file name that does not exist.
    for (const QString& text : {script + QStringLiteral("; touch ") + marker,
                                QStringLiteral("sh -c 'touch ") + marker + QLatin1Char('\''),
                                QStringLiteral("notepad.exe notes.txt; rm -rf ~")}) {
        // Each text is taken whole as one file name, and since no such file exists, starting
        // fails.
        EXPECT_FALSE(linux.startProgram(text, {}, scratch())) << text.toStdString();
    }
    // The wait gives any shell that was wrongly run time to make the marker before the check.
    QThread::msleep(300);
    EXPECT_FALSE(QFile::exists(marker));

    EXPECT_TRUE(linux.startProgram(script, {}, scratch()));
    // Polls up to 100 times at 50 ms, five seconds in all, since the program runs apart from the
    // test.
    for (int i = 0; i < 100 && !QFile::exists(marker); ++i) QThread::msleep(50);
    EXPECT_TRUE(QFile::exists(marker)) << "the program itself runs";

    // A relative path is found in the working folder, the folder it runs in, whatever the
    // current folder; a program of that name in the current folder is not the one meant.
    QFile::remove(marker);
    QDir().mkpath(scratch() + QStringLiteral("/work/bin"));
    QFile::copy(script, scratch() + QStringLiteral("/work/bin/tool.sh"));
    const QString current = QDir::currentPath();
    QDir::setCurrent(scratch());
    QDir().mkpath(QStringLiteral("bin"));
    QFile::copy(script, QStringLiteral("bin/elsewhere.sh"));
    // bin/elsewhere.sh exists only under the current folder, not under work, so starting it must
    // fail.
    EXPECT_FALSE(linux.startProgram(QStringLiteral("bin/elsewhere.sh"), {},
                                    scratch() + QStringLiteral("/work")));
    // The backslashed relative path is resolved against the working folder given, not the current
    // one.
    EXPECT_TRUE(linux.startProgram(QStringLiteral("bin\\tool.sh"), {},
                                   scratch() + QStringLiteral("/work")));
    // The current folder is put back before waiting so a failure does not leave it changed.
    QDir::setCurrent(current);
    const QString ranThere = scratch() + QStringLiteral("/work/bin/ran");
    for (int i = 0; i < 100 && !QFile::exists(ranThere); ++i) QThread::msleep(50);
    EXPECT_TRUE(QFile::exists(ranThere)) << "the relative program ran from the working folder";
}

TEST_F(PlatformLayer, ArgumentsReachTheProgramAsPlainText)
{
    if (QStandardPaths::findExecutable(QStringLiteral("touch")).isEmpty())
        GTEST_SKIP() << "no touch";
    LinuxPlatform linux;
    // A shell would run, expand or redirect these; the program gets them as file names.
    const QStringList names{QStringLiteral("a;b"), QStringLiteral("$(id)"),
                            QStringLiteral("`x`"), QStringLiteral("> c"),
                            QStringLiteral("*"),   QStringLiteral("ü ‹q›")};
    // touch runs in the scratch folder, so each name, if taken literally, becomes a file there.
    ASSERT_TRUE(linux.startProgram(QStringLiteral("touch"), names, scratch()));
    for (const QString& name : names) {
        for (int i = 0; i < 100 && !QFile::exists(scratch() + QLatin1Char('/') + name); ++i)
            QThread::msleep(50);
        EXPECT_TRUE(QFile::exists(scratch() + QLatin1Char('/') + name)) << name.toStdString();
    }
    // As many files as names shows that "*" was not expanded and "> c" did not redirect.
    EXPECT_EQ(QDir(scratch()).entryList(QDir::Files).size(), names.size()) << "nothing else made";
    // A program found nowhere makes startProgram return false even with arguments.
    EXPECT_FALSE(linux.startProgram(QStringLiteral("no-such-program-anywhere"), names, scratch()));
}

// Nothing here can be heard: the files are missing or no sound at all.
TEST_F(PlatformLayer, SoundsThatCannotPlayAreSilenceAndDoNotWait)
{
    const QString broken = scratch() + QStringLiteral("/broken.wav");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A file with content that is not a playable sound, beside a path with no file at all.
        file.write("RIFF\x10\0\0\0WAVEnot a sound");
    }
    EventSounds sounds;
    QElapsedTimer took;
    took.start();
    for (const QString& path : {scratch() + QStringLiteral("/missing.wav"), broken, broken})
        sounds.play(path);
    // All three plays must return within three seconds in total.
    EXPECT_LT(took.elapsed(), 3000) << "playing does not wait for the sound";
}

TEST_F(PlatformLayer, ContentIsFoundBesideTheProgramOrUnderItsPrefix)
{
    const QString root = scratch();
    // build has resources beside it, usr/bin has share/zavozi/resources under its prefix, and
    // bare/bin has neither.
    for (const char* folder :
         {"build/resources", "usr/bin", "usr/share/zavozi/resources", "bare/bin"})
        QDir().mkpath(root + QLatin1Char('/') + QString::fromLatin1(folder));
    const struct {
        const char* executableFolder;
        const char* expected;
    } cases[] = {
        {"/build", "/build"},              // a build run in place
        {"/usr/bin", "/usr/share/zavozi"}, // installed under a prefix
        {"/bare/bin", "/bare/bin"},        // neither: where it is, so the loss is named
    };
    for (const auto& c : cases)
        EXPECT_EQ(contentFolderFor(root + QString::fromLatin1(c.executableFolder)),
                  root + QString::fromLatin1(c.expected))
            << c.executableFolder;
}

} // namespace

// The start folder is given in lower case with a backslash and must open on the "Notes" folder
// that exists; "*.*" must become "*", and index 1 selects the All Files filter.
TEST_F(PlatformLayer, TheOpenFileDialogOpensOnAllFilesInTheStartFolderAndTakesANewName)
{
    make(QStringLiteral("Notes/old.txt"));
    FileDialogRequest request;
    request.title = QStringLiteral("Select a File Target");
    request.filters = {{QStringLiteral("Text Files"), QStringLiteral("*.txt")},
                       {QStringLiteral("All Files"), QStringLiteral("*.*")}};
    request.initialFilter = 1;
    request.startFolder = scratch() + QStringLiteral("\\notes");
    QFileDialog dialog;
    prepareFileDialog(dialog, request);
    EXPECT_EQ(dialog.windowTitle(), request.title);
    EXPECT_EQ(dialog.nameFilters(),
              (QStringList{QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*)")}));
    EXPECT_EQ(dialog.selectedNameFilter(), QStringLiteral("All Files (*)"));
    EXPECT_EQ(dialog.directory().absolutePath(), scratch() + QStringLiteral("/Notes"));

    // Accepted without being shown: a name of nothing yet is a choice like any other.
    const QString fresh = scratch() + QStringLiteral("/Notes/new.txt");
    // The chosen file does not exist, so accepting must treat it as a new name.
    dialog.selectFile(fresh);
    // A refused name would bring up a warning box with a loop of its own: it is closed from
    // inside that loop and noted.
    bool warned = false;
    // The zero-delay timer fires from processEvents, or from inside a warning box's own loop if
    // one opens.
    QTimer::singleShot(0, &dialog, [&warned] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            warned = true;
            box->close();
        }
    });
    QMetaObject::invokeMethod(&dialog, "accept");
    QCoreApplication::processEvents();
    EXPECT_FALSE(warned);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedFiles(), QStringList{fresh});
    // Accepting the dialog must not create the chosen file.
    EXPECT_FALSE(QFile::exists(fresh));
}

TEST_F(PlatformLayer, TheFontDialogOpensOnTheFontAndOffersNoEffectsTheWindowCannotKeep)
{
    LogFont font;
    const QByteArray face = "DejaVu Serif";
    std::copy(face.begin(), face.end(), font.faceName.begin());
    font.height = -16; // 12 points at 96 dots per inch
    font.italic = 1;
    QFontDialog dialog;
    // Points come from the height and the dots per inch: 16 × 72 / 96 = 12.
    prepareFontDialog(dialog, font, 96);
    EXPECT_EQ(dialog.currentFont().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_DOUBLE_EQ(dialog.currentFont().pointSizeF(), 12.0);
    EXPECT_TRUE(dialog.currentFont().italic());
    // The dialog must be the non-native one, and each check box in it hidden.
    EXPECT_TRUE(dialog.testOption(QFontDialog::DontUseNativeDialog));
    for (const QCheckBox* effect : dialog.findChildren<QCheckBox*>())
        EXPECT_FALSE(effect->isVisibleTo(&dialog)) << effect->text().toStdString();
}
