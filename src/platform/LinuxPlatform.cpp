#include "platform/LinuxPlatform.h"

#include "platform/logonStore.h"
#include "platform/systemPath.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPalette>
#include <QProcess>
#include <QHash>
#include <QScreen>
#include <QStandardPaths>
#include <QSoundEffect>
#include <QUrl>

#include <cstdlib>

namespace {

// Addresses stay addresses; everything else is a local file or folder.
QUrl urlFor(const QString& file)
{
    const QUrl url(file, QUrl::StrictMode);
    if (url.isValid() && url.scheme().size() > 1 && !url.host().isEmpty()) return url;
    return QUrl::fromLocalFile(nativePath(file));
}

QScreen* primaryScreen()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::primaryScreen()
               : nullptr;
}

} // namespace

int LinuxPlatform::messageBox(const QString& text, int style, const QString& title)
{
    QMessageBox box;
    box.setWindowTitle(title);
    box.setText(text);
    switch (style & 0x70) {
    case MsgBox::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgBox::Question: box.setIcon(QMessageBox::Question); break;
    case MsgBox::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgBox::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    if ((style & 0x0F) == MsgBox::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? MsgBox::AnswerYes : MsgBox::AnswerNo;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MsgBox::AnswerOk;
}

int LinuxPlatform::shellExecute(const QString& verb, const QString& file,
                                const QString& parameters, const QString& folder, int show)
{
    Q_UNUSED(show);
    if (file.isEmpty()) return 2; // file not found
    if (verb.compare(QLatin1String("runas"), Qt::CaseInsensitive) == 0) {
        // The whole text names one program; it is started directly, never through a shell. A
        // bare name is looked for on the PATH, as the desktop would.
        const QString program = file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\'))
                                    ? nativePath(file)
                                    : QStandardPaths::findExecutable(file);
        const QStringList arguments =
            parameters.isEmpty() ? QStringList() : QProcess::splitCommand(parameters);
        if (!QFileInfo(program).isFile()) return 2;
        return QProcess::startDetached(program, arguments, nativePath(folder)) ? 42 : 5;
    }
    return QDesktopServices::openUrl(urlFor(file)) ? 42 : 31;
}

// Sounds are loaded once per file and played without waiting; with no audio device, or a file
// that cannot be decoded, nothing is heard and nothing is said.
class LinuxPlatform::SoundPlayer {
public:
    void play(const QString& path)
    {
        QSoundEffect*& effect = mEffects[path];
        if (!effect) {
            effect = new QSoundEffect(QCoreApplication::instance());
            effect->setSource(QUrl::fromLocalFile(path));
        }
        if (effect->status() == QSoundEffect::Error) return;
        effect->play();
    }

private:
    QHash<QString, QSoundEffect*> mEffects;
};

LinuxPlatform::~LinuxPlatform()
{
    delete mSounds;
}

void LinuxPlatform::playSoundAsync(const QString& path)
{
    if (!QCoreApplication::instance()) return;
    if (!mSounds) mSounds = new SoundPlayer;
    mSounds->play(nativePath(path));
}

QString LinuxPlatform::specialFolder(int folderCode)
{
    if (folderCode != SpecialFolder::AppData) return {};
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG rules say.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!config.isEmpty() && QDir::isAbsolutePath(config)) return QDir::cleanPath(config);
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty() && QDir::isAbsolutePath(home))
        return QDir::cleanPath(home + QStringLiteral("/.config"));
    return {};
}

void LinuxPlatform::saveLogonString(quint32 hive, const QString& keyPath,
                                    const QString& valueName, const QString& data)
{
    saveAutostartEntry(specialFolder(SpecialFolder::AppData), hive, keyPath, valueName, data);
}

QSize LinuxPlatform::screenPixels()
{
    QScreen* screen = primaryScreen();
    // Window positions are in device-independent pixels, so the screen is measured in them too.
    return screen ? screen->geometry().size() : QSize();
}

QRect LinuxPlatform::desktopArea()
{
    QScreen* screen = primaryScreen();
    return screen ? screen->virtualGeometry() : QRect();
}

int LinuxPlatform::logicalDpiX()
{
    QScreen* screen = primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchX()) : 0;
}

int LinuxPlatform::logicalDpiY()
{
    QScreen* screen = primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 0;
}

quint32 LinuxPlatform::systemColour(int index)
{
    Q_UNUSED(index); // only the button face is asked for
    const QColor face = QApplication::palette().color(QPalette::Button);
    return quint32(face.red()) | (quint32(face.green()) << 8) | (quint32(face.blue()) << 16);
}

bool LinuxPlatform::visualStylesOn()
{
    return true;
}

bool LinuxPlatform::versionQuery(VersionInfo& info)
{
    Q_UNUSED(info); // not Windows: the query reports failure
    return false;
}

QString LinuxPlatform::programFolder()
{
    QString folder = QCoreApplication::applicationDirPath();
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    return folder;
}

QString LinuxPlatform::commandLine()
{
    return QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
}

QString LinuxPlatform::environmentVariable(const QString& name)
{
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

void LinuxPlatform::endProcess(int exitCode)
{
    std::_Exit(exitCode);
}
