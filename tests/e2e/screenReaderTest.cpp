// What a screen reader finds in the program's windows over the desktop's accessibility bus
// (AT-SPI, as Orca reads it) is what each window describes of itself in the program: the
// preferences window, the widget's menu and the one-page help.

#include "../prefs/prefsFixture.h"
#include "menu/helpForm.h"
#include "menu/menuForm.h"
#include "settingsFolder.h"
#include "xdotool.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <functional>
#include <utility>

namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");

// The names the accessibility bus gives the roles the windows use.
QString busRoleName(const QAccessibleInterface* node)
{
    switch (node->role()) {
    case QAccessible::Dialog: return QStringLiteral("dialog");
    case QAccessible::Window: return QStringLiteral("frame");
    case QAccessible::PageTab: return QStringLiteral("page tab");
    case QAccessible::ComboBox: return QStringLiteral("combo box");
    case QAccessible::EditableText: return QStringLiteral("text");
    case QAccessible::CheckBox: return QStringLiteral("check box");
    case QAccessible::PushButton: return QStringLiteral("push button");
    case QAccessible::Slider: return QStringLiteral("slider");
    case QAccessible::StaticText: return QStringLiteral("label");
    case QAccessible::Graphic: return QStringLiteral("image");
    case QAccessible::PopupMenu: return QStringLiteral("popup menu");
    // The bridge of this toolkit version tells the bus neither that an entry can be checked nor
    // of check menu entries: a checked entry is told by its mark alone.
    case QAccessible::MenuItem: return QStringLiteral("menu item");
    default: return QStringLiteral("role %1").arg(int(node->role()));
    }
}

// Roles a screen reader reads as they stand, without the focus (the script's READ_ROLES).
bool readAsItStands(const QAccessibleInterface* node)
{
    switch (node->role()) {
    case QAccessible::StaticText:
    case QAccessible::Graphic:
    case QAccessible::MenuItem:
    case QAccessible::PopupMenu: return true;
    default: return false;
    }
}

// One line as the script writes it: role, name, the checked mark, description.
QString line(const QAccessibleInterface* node)
{
    return QStringList{
        busRoleName(node), node->text(QAccessible::Name),
        node->state().checked ? QStringLiteral("checked") : QString(),
        node->text(QAccessible::Description).replace(QLatin1Char('\n'), QStringLiteral("\\n"))}
        .join(QLatin1Char('\t'));
}

// The same walk as the script's: depth first, hidden objects and what they hold left out, one
// line for each object that takes the focus or is read as it stands.
void walk(QAccessibleInterface* node, QStringList& lines)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child || child->state().invisible) continue;
        if (child->state().focusable || readAsItStands(child)) lines << line(child);
        walk(child, lines);
    }
}

// The window's tree as the program describes it.
QStringList describedInTheProgram(QObject* window)
{
    QAccessibleInterface* described = QAccessible::queryAccessibleInterface(window);
    QStringList lines{QStringLiteral("window\t") + busRoleName(described) + QLatin1Char('\t') +
                      described->text(QAccessible::Name)};
    if (const QString text = described->text(QAccessible::Description); !text.isEmpty())
        lines << QStringLiteral("description\t") + text;
    walk(described, lines);
    return lines;
}

// Whether a line of the walk starts with these columns.
bool hasLine(const QStringList& lines, const QString& start)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QString& line) { return line.startsWith(start); });
}

bool found(const QStringList& paths)
{
    return std::any_of(paths.begin(), paths.end(), [](const QString& path) {
        return QFile::exists(path) || !QStandardPaths::findExecutable(path).isEmpty();
    });
}

class ScreenReader : public Prefs {
protected:
    void SetUp() override
    {
        Prefs::SetUp();
        if (!found({QStringLiteral("Xvfb")}))
            GTEST_SKIP() << "Xvfb is not installed: the window needs a virtual X display";
        if (!found({QStringLiteral("dbus-launch")}))
            GTEST_SKIP() << "dbus-launch (dbus-x11) is not installed: no session bus to start";
        if (!found({QStringLiteral("/usr/libexec/at-spi-bus-launcher"),
                    QStringLiteral("/usr/lib/at-spi2-core/at-spi-bus-launcher")}))
            GTEST_SKIP() << "at-spi2-core is not installed: there is no accessibility bus";
        if (QProcess::execute(kPython, {QStringLiteral("-c"), QStringLiteral("import pyatspi")}) !=
            0)
            GTEST_SKIP() << "python3-pyatspi is not installed: nothing reads the bus";
        ASSERT_TRUE(mHome.isValid());

        mXvfb.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                     QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        ASSERT_TRUE(mXvfb.waitForReadyRead(20000)) << "Xvfb did not start";
        const QString display =
            QLatin1Char(':') + QString::fromLatin1(mXvfb.readAllStandardOutput()).trimmed();

        // A session bus of this test's own; the accessibility bus is started on it on demand.
        // The accessibility bus's socket goes in the runtime folder, the same for every session
        // of the user unless each has its own: two tests at once would meet on one bus.
        ASSERT_TRUE(mRuntime.isValid());
        QProcessEnvironment launching = QProcessEnvironment::systemEnvironment();
        launching.insert(QStringLiteral("XDG_RUNTIME_DIR"), mRuntime.path());
        QProcess launch;
        launch.setProcessEnvironment(launching);
        launch.start(QStringLiteral("dbus-launch"), {QStringLiteral("--sh-syntax")});
        ASSERT_TRUE(launch.waitForFinished(20000));
        const QString said = QString::fromLocal8Bit(launch.readAllStandardOutput());
        const QRegularExpressionMatch address =
            QRegularExpression(QStringLiteral("DBUS_SESSION_BUS_ADDRESS='([^']*)'")).match(said);
        const QRegularExpressionMatch pid =
            QRegularExpression(QStringLiteral("DBUS_SESSION_BUS_PID=(\\d+)")).match(said);
        ASSERT_TRUE(address.hasMatch() && pid.hasMatch()) << said.toStdString();
        mBusPid = pid.captured(1).toInt();

        mEnvironment = QProcessEnvironment::systemEnvironment();
        mEnvironment.insert(QStringLiteral("DISPLAY"), display);
        mEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        mEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), mHome.path());
        mEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), mRuntime.path());
        mEnvironment.insert(QStringLiteral("XDG_CACHE_HOME"),
                            mHome.path() + QStringLiteral("/cache"));
        mEnvironment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        mEnvironment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address.captured(1));
        // The toolkit speaks on the bus only while a screen reader is said to be running.
        mEnvironment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"),
                            QStringLiteral("1"));
        mEnvironment.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
        mEnvironment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }

    void TearDown() override
    {
        for (QProcess* process : {&mWidget, &mXvfb}) {
            if (process->state() == QProcess::NotRunning) continue;
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        // The bus goes, and the accessibility bus started on it follows.
        if (mBusPid > 0) ::kill(mBusPid, SIGTERM);
        Prefs::TearDown();
    }

    // The real program on the display, with its settings file.
    void startProgram(const QByteArray& settings)
    {
        writeSettingsIn(mHome.path(), "[Software\\Zavozi]\r\n" + settings);
        if (HasFatalFailure()) return;
        mWidget.setProcessEnvironment(mEnvironment);
        mWidget.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mWidget.start(QStringLiteral(ZAVOZI_EXECUTABLE), QStringList());
        ASSERT_TRUE(mWidget.waitForStarted(10000));
    }

    // The window's tree as the script reads it off the bus. The accessibility bus starts on
    // demand, and on a busy machine the bus library can give up reaching it and abort the
    // script: an aborted script is run again, a script that ran and found nothing is not.
    QStringList readOffTheBus(const QString& title)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            QProcess script;
            script.setProcessEnvironment(mEnvironment);
            script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            script.start(kPython, {QStringLiteral(ZAVOZI_TEST_SOURCE "/e2e/screenReaderTree.py"),
                                   title, QStringLiteral("30")});
            if (!script.waitForFinished(60000)) return {};
            if (script.exitStatus() == QProcess::CrashExit) {
                QThread::msleep(500);
                continue;
            }
            if (script.exitCode() != 0) return {};
            return QString::fromUtf8(script.readAllStandardOutput())
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        }
        return {};
    }

    // The tree of a window a screen reader meets only through the focus (a pop-up menu), read
    // off the bus once `act` has moved the focus into it.
    QStringList readFocusedOffTheBus(const QString& title, const std::function<void()>& act)
    {
        // As for a window read at once: a script the bus library aborted is run again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            bool aborted = false;
            const QStringList lines = readFocusedOnce(title, act, &aborted);
            if (!aborted) return lines;
        }
        return {};
    }

    QStringList readFocusedOnce(const QString& title, const std::function<void()>& act,
                                bool* aborted)
    {
        QProcess script;
        script.setProcessEnvironment(mEnvironment);
        script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        script.start(kPython, {QStringLiteral(ZAVOZI_TEST_SOURCE "/e2e/screenReaderTree.py"),
                               QStringLiteral("--focused"), title, QStringLiteral("90")});
        QByteArray said;
        while (!said.contains("listening\n") && script.waitForReadyRead(20000))
            said += script.readAllStandardOutput();
        if (!said.contains("listening\n")) {
            script.waitForFinished(5000);
            *aborted = script.exitStatus() == QProcess::CrashExit;
            return {};
        }
        // The program learns of a new listener over the bus a moment later, and tells it of
        // nothing before; the focus is moved until it is told.
        for (int attempt = 0; attempt < 10 && script.state() != QProcess::NotRunning; ++attempt) {
            QThread::msleep(1500);
            act();
            script.waitForFinished(2500);
        }
        if (script.state() != QProcess::NotRunning && !script.waitForFinished(30000)) return {};
        *aborted = script.exitStatus() == QProcess::CrashExit;
        if (script.exitCode() != 0 || *aborted) return {};
        said += script.readAllStandardOutput();
        return QString::fromUtf8(said.mid(said.indexOf("listening\n") + 10))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Whether the window named so goes from the bus's showing windows within the seconds given.
    bool goneFromTheBus(const QString& title, int seconds)
    {
        QProcess script;
        script.setProcessEnvironment(mEnvironment);
        script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        script.start(kPython, {QStringLiteral(ZAVOZI_TEST_SOURCE "/e2e/screenReaderTree.py"), title,
                               QString::number(seconds), QStringLiteral("gone")});
        return script.waitForFinished(60000) && script.exitCode() == 0;
    }

    // Keys typed on the display, to the window that has the keyboard.
    bool typeKeys(const QStringList& keys)
    {
        QProcess xdotool;
        xdotool.setProcessEnvironment(mEnvironment);
        xdotool.start(
            QStringLiteral("xdotool"),
            QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150")} +
                keys);
        return xdotool.waitForFinished(20000) && xdotool.exitCode() == 0;
    }

    QTemporaryDir mHome, mRuntime;
    QProcess mXvfb, mWidget;
    qint64 mBusPid = 0;
    QProcessEnvironment mEnvironment;
};

} // namespace

TEST_F(ScreenReader, FindsOnTheBusTheTreeTheWindowDescribesInTheProgram)
{
    // A first run opens the window at once, here on the panel with the most kinds of control.
    const QByteArray settings = "lastSelectedTab=position\r\nenableTooltips=1\r\n";
    startProgram("firstTimeRun=true\r\n" + settings);
    const QStringList onTheBus = readOffTheBus(QStringLiteral("Zavozi Preferences"));
    ASSERT_FALSE(onTheBus.isEmpty()) << "the window was not found on the accessibility bus";

    startWith(settings);
    const QStringList inTheProgram = describedInTheProgram(&opened());

    EXPECT_EQ(onTheBus, inTheProgram);
    EXPECT_EQ(onTheBus.first(), QStringLiteral("window\tdialog\tZavozi Preferences"));
    EXPECT_TRUE(hasLine(onTheBus, QStringLiteral("page tab\tConfig.\t")));
    EXPECT_TRUE(hasLine(onTheBus, QStringLiteral("combo box\tWidget Locked in Landscape\t")));
}

TEST_F(ScreenReader, ReadsTheVersionOnTheAboutPanelAsOneNumber)
{
    startProgram("firstTimeRun=true\r\nlastSelectedTab=about\r\n");
    const QStringList onTheBus = readOffTheBus(QStringLiteral("Zavozi Preferences"));
    ASSERT_FALSE(onTheBus.isEmpty()) << "the window was not found on the accessibility bus";
    const QString version = QStringLiteral("%1.%2.%3")
                                .arg(ZAVOZI_VERSION_MAJOR)
                                .arg(ZAVOZI_VERSION_MINOR)
                                .arg(ZAVOZI_VERSION_PATCH);
    EXPECT_TRUE(hasLine(onTheBus, QStringLiteral("label\tVersion ") + version + QLatin1Char('\t')))
        << onTheBus.join(QLatin1Char('\n')).toStdString();
    for (const QString& piece :
         {QStringLiteral(".        ."), QString::number(ZAVOZI_VERSION_MAJOR),
          QString::number(ZAVOZI_VERSION_MINOR)})
        EXPECT_FALSE(hasLine(onTheBus, QStringLiteral("label\t") + piece + QLatin1Char('\t')))
            << piece.toStdString();
}

TEST_F(ScreenReader, FindsTheWidgetsMenuAndTheHelpAsTheProgramDescribesThem)
{
    if (!xdotoolInstalled()) GTEST_SKIP() << "xdotool is not installed: nothing can click";
    const QByteArray settings = "maximiseFormX=400\r\nmaximiseFormY=300\r\ngaugeSize=40\r\n"
                                "preventDragging=1\r\ngaugeFunctions=1\r\n";
    // The program starts once the script listens, so it knows of the listener from the first.
    const auto startUp = [&] {
        startProgram("firstTimeRun=false\r\n" + settings);
        // Start-up has finished once loading the preferences window unseen chose its tab.
        QElapsedTimer waited;
        waited.start();
        while (storedIn(mHome.path(), "lastSelectedTab") != QByteArray("general") &&
               waited.elapsed() < 30000)
            QThread::msleep(100);
        QThread::msleep(500);
    };
    // The menu, opened on the planet as a user opens it, and an entry chosen by a key.
    bool acted = true;
    const auto openMenu = [&] {
        acted = acted && xdotool(mEnvironment, {"mousemove", "520", "425", "click", "3"});
        // The menu takes the keys once it is up.
        QThread::msleep(700);
    };
    bool started = false;
    const QStringList menuOnTheBus = readFocusedOffTheBus(QStringLiteral("Zavozi menu"), [&] {
        if (!std::exchange(started, true)) startUp();
        // Each time afresh: a menu the last try left open is closed first.
        acted = xdotool(mEnvironment, {"key", "Escape"});
        openMenu();
        acted = acted && xdotool(mEnvironment, {"key", "Down"});
    });
    ASSERT_TRUE(acted);
    ASSERT_FALSE(menuOnTheBus.isEmpty()) << "the menu was not found on the accessibility bus";
    EXPECT_EQ(menuOnTheBus.first(), QStringLiteral("window\tpopup menu\tZavozi menu"));
    EXPECT_TRUE(hasLine(menuOnTheBus, QStringLiteral("menu item\tLock Widget\tchecked\t")))
        << menuOnTheBus.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(hasLine(menuOnTheBus, QStringLiteral("menu item\tSwitch off my functions\t\t")));

    // Opened afresh, down to its fourth entry, past the dividers: the one-page help.
    ASSERT_TRUE(xdotool(mEnvironment, {"key", "Escape"}));
    openMenu();
    ASSERT_TRUE(acted);
    ASSERT_TRUE(xdotool(mEnvironment, {"key", "Down", "Down", "Down", "Down", "Return"}));
    const QStringList helpOnTheBus = readOffTheBus(QStringLiteral("Zavozi One-Page Help"));
    ASSERT_FALSE(helpOnTheBus.isEmpty()) << "the help was not found on the accessibility bus";
    QFile words(QStringLiteral(ZAVOZI_PROGRAM_FOLDER) + QStringLiteral("/resources/txt/help.txt"));
    ASSERT_TRUE(words.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(words.readAll()).trimmed();
    EXPECT_TRUE(
        hasLine(helpOnTheBus, QStringLiteral("image\tZavozi One-Page Help\t\t") +
                                  QString(text).replace(QLatin1Char('\n'), QStringLiteral("\\n"))))
        << helpOnTheBus.join(QLatin1Char('\n')).toStdString();

    // The same in the program.
    startWith(settings);
    popUpMainMenuAt(QPoint(100, 100));
    gblMenuForm->mnuMainMenu->setActiveAction(gblMenuForm->mnuAbout);
    EXPECT_EQ(menuOnTheBus, describedInTheProgram(gblMenuForm->mnuMainMenu));
    gblMenuForm->mnuMainMenu->hide();
    mnuHelpSplash_Click();
    EXPECT_EQ(helpOnTheBus, describedInTheProgram(&gblHelpForm.get()));
}

TEST_F(ScreenReader, TheAboutOverlayIsReadAsTheAboutTextAndClosedByTheKeyboard)
{
    if (!found({QStringLiteral("xdotool")}))
        GTEST_SKIP() << "xdotool is not installed: nothing types the keys";
    startProgram("firstTimeRun=true\r\nlastSelectedTab=general\r\n");
    ASSERT_FALSE(readOffTheBus(QStringLiteral("Zavozi Preferences")).isEmpty())
        << "the preferences window was not found on the accessibility bus";
    // The window's menu by Shift+F10, and its first entry, About.
    ASSERT_TRUE(
        typeKeys({QStringLiteral("shift+F10"), QStringLiteral("Down"), QStringLiteral("Return")}));
    const QStringList about = readOffTheBus(QStringLiteral("About Zavozi"));
    ASSERT_GE(about.size(), 2) << "the About overlay was not found on the accessibility bus";
    EXPECT_EQ(about[0], QStringLiteral("window\tdialog\tAbout Zavozi"));
    EXPECT_TRUE(about[1].startsWith(QStringLiteral("description\tZavozi. A planet for your "
                                                   "desktop.")))
        << about[1].toStdString();
    EXPECT_TRUE(about[1].contains(QStringLiteral("Version 1.0.0"))) << about[1].toStdString();

    // It has the keyboard: Escape closes it.
    ASSERT_TRUE(typeKeys({QStringLiteral("Escape")}));
    EXPECT_TRUE(goneFromTheBus(QStringLiteral("About Zavozi"), 10));
    EXPECT_FALSE(readOffTheBus(QStringLiteral("Zavozi Preferences")).isEmpty())
        << "Escape reached the preferences window too";
}
