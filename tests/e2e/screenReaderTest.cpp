// What a screen reader finds in the preferences window over the desktop's accessibility bus
// (AT-SPI, as Orca reads it) is what the window describes of itself in the program.

#include "../prefs/prefsFixture.h"
#include "settingsFolder.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <csignal>

namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");

// The names the accessibility bus gives the roles the window uses.
QString busRoleName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Dialog: return QStringLiteral("dialog");
    case QAccessible::PageTab: return QStringLiteral("page tab");
    case QAccessible::ComboBox: return QStringLiteral("combo box");
    case QAccessible::EditableText: return QStringLiteral("text");
    case QAccessible::CheckBox: return QStringLiteral("check box");
    case QAccessible::PushButton: return QStringLiteral("push button");
    case QAccessible::Slider: return QStringLiteral("slider");
    default: return QStringLiteral("role %1").arg(int(role));
    }
}

// The same walk as the script's: depth first, hidden objects and what they hold left out, one
// line for each object that takes the focus.
void walk(QAccessibleInterface* node, QStringList& lines)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child || child->state().invisible) continue;
        if (child->state().focusable)
            lines << busRoleName(child->role()) + QLatin1Char('\t') +
                         child->text(QAccessible::Name);
        walk(child, lines);
    }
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
        QProcess launch;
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

    // The window's tree as the script reads it off the bus.
    QStringList readOffTheBus(const QString& title)
    {
        QProcess script;
        script.setProcessEnvironment(mEnvironment);
        script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        script.start(kPython, {QStringLiteral(ZAVOZI_TEST_SOURCE "/e2e/screenReaderTree.py"), title,
                               QStringLiteral("30")});
        if (!script.waitForFinished(60000) || script.exitCode() != 0) return {};
        return QString::fromUtf8(script.readAllStandardOutput())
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

    QTemporaryDir mHome;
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
    planetPrefs& window = opened();
    QAccessibleInterface* described = QAccessible::queryAccessibleInterface(&window);
    QStringList inTheProgram{QStringLiteral("window\t") + busRoleName(described->role()) +
                             QLatin1Char('\t') + described->text(QAccessible::Name)};
    if (const QString text = described->text(QAccessible::Description); !text.isEmpty())
        inTheProgram << QStringLiteral("description\t") + text;
    walk(described, inTheProgram);

    EXPECT_EQ(onTheBus, inTheProgram);
    EXPECT_EQ(onTheBus.first(), QStringLiteral("window\tdialog\tZavozi Preferences"));
    EXPECT_TRUE(onTheBus.contains(QStringLiteral("page tab\tConfig.")));
    EXPECT_TRUE(onTheBus.contains(QStringLiteral("combo box\tWidget Locked in Landscape")));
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
