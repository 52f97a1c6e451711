/*
 * Implements the platform services on a Linux desktop with Qt: message boxes, font and file
 * dialogs, handing files to the desktop, starting programs, XDG user folders, starting at logon
 * through autostart entries, screen measures and facts about the process. Screen queries go
 * through primaryScreen(), which is null without a GUI application, so those queries then return
 * an empty value or 0. Sounds go to an EventSounds object made on the first sound.
 */
#include "platform/linuxPlatform.h"

#include "platform/eventSounds.h"
#include "platform/logonStore.h"
#include "platform/mimeHandlers.h"
#include "platform/systemPath.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontDialog>
#include <QGroupBox>
#include <QHash>
#include <QMessageBox>
#include <QPalette>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cstdlib>

namespace {

// Addresses stay addresses; everything else is a local file or folder.
QUrl urlFor(const QString& file)
{
    const QUrl url(file, QUrl::StrictMode);
    // Only a valid URL with a host and a scheme longer than one letter counts as an address; the
    // length test keeps a drive path such as C:/x, whose scheme would be C, a file.
    if (url.isValid() && url.scheme().size() > 1 && !url.host().isEmpty()) return url;
    return QUrl::fromLocalFile(nativePath(file));
}

QScreen* primaryScreen()
{
    // QGuiApplication::primaryScreen needs a GUI application; with only a core application, or
    // none at all, the cast fails and null comes back.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::primaryScreen()
               : nullptr;
}

// A user folder of the XDG rules: the variable's folder, or the one under the home folder. A
// relative folder in the variable is invalid and ignored, as the rules say.
QString userFolder(const char* variable, const char* underHome)
{
    const QString folder = qEnvironmentVariable(variable);
    // Example: with XDG_CACHE_HOME=cache, which is relative, and HOME=/home/u, the cache folder is
    // /home/u/.cache.
    if (!folder.isEmpty() && QDir::isAbsolutePath(folder)) return QDir::cleanPath(folder);
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty() && QDir::isAbsolutePath(home))
        return QDir::cleanPath(home + QLatin1String(underHome));
    return {};
}

} // namespace

Answer LinuxPlatform::showMessage(const QString& text, const QString& title, MessageStyle style)
{
    QMessageBox box;
    box.setWindowTitle(title);
    box.setText(text);
    switch (style.icon) {
    case MessageIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::None: break;
    }
    if (style.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    // Any style other than YesNo gets a single OK button and answers Ok, however the box was
    // closed.
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return Answer::Ok;
}

bool LinuxPlatform::openWithDesktop(const QString& fileFolderOrAddress)
{
    if (fileFolderOrAddress.isEmpty()) return false;
    return QDesktopServices::openUrl(urlFor(fileFolderOrAddress));
}

bool LinuxPlatform::hasApplicationFor(const QString& mimeType)
{
    // The lookup gets its config and application folder lists from Qt, in the order
    // standardLocations returns them.
    return desktopHasApplicationFor(
        mimeType, QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation),
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation));
}

bool LinuxPlatform::startProgram(const QString& program, const QStringList& arguments,
                                 const QString& workingFolder)
{
    if (program.isEmpty()) return false;
    // The program is started directly, never through a shell, so the arguments reach it as they
    // are. A bare name is looked for on the PATH, as the desktop would; a relative path is taken
    // from the working folder, once, so the program checked is the program started.
    QString path;
    // Example with working folder /w: "ls" is looked up on the PATH, "/bin/ls" is used as given,
    // and "bin/tool" is joined to /w with a backslash and passed through nativePath.
    if (!program.contains(QLatin1Char('/')) && !program.contains(QLatin1Char('\\')))
        path = QStandardPaths::findExecutable(program);
    else if (program.startsWith(QLatin1Char('/')) || program.startsWith(QLatin1Char('\\')))
        path = nativePath(program);
    else path = nativePath(workingFolder + QLatin1Char('\\') + program);
    // A name not found on the PATH leaves the path empty and fails here, as does a folder or a
    // file that does not exist.
    if (!QFileInfo(path).isFile()) return false;
    return QProcess::startDetached(QFileInfo(path).absoluteFilePath(), arguments,
                                   nativePath(workingFolder));
}

LinuxPlatform::~LinuxPlatform()
{
    delete mSounds;
}

void LinuxPlatform::playSoundAsync(const QString& path)
{
    if (!QCoreApplication::instance()) return;
    if (!mSounds) mSounds = new EventSounds;
    mSounds->play(nativePath(path));
}

QString LinuxPlatform::configFolder()
{
    return userFolder("XDG_CONFIG_HOME", "/.config");
}

QString LinuxPlatform::cacheFolder()
{
    return userFolder("XDG_CACHE_HOME", "/.cache");
}

bool LinuxPlatform::setLogonStart(const QString& name, const QString& command, QString* reason)
{
    return saveAutostartEntry(configFolder(), name, command, qEnvironmentVariable("PATH"), reason);
}

bool LinuxPlatform::startsAtLogon(const QString& name)
{
    return autostartEntryStarts(configFolder(), name);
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

QRect LinuxPlatform::workArea(QPoint near)
{
    // screenAt is asked only when a GUI application exists; a point on no screen, such as a gap
    // between monitors, falls back to the primary screen.
    QScreen* screen = primaryScreen() ? QGuiApplication::screenAt(near) : nullptr;
    if (!screen) screen = primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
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

QColor LinuxPlatform::buttonFaceColour()
{
    return QApplication::palette().color(QPalette::Button);
}

bool LinuxPlatform::visualStylesOn()
{
    return true;
}

void prepareFontDialog(QFontDialog& dialog, const LogFont& font, int dotsPerInch)
{
    // The face name is a fixed byte array whose text ends at the first zero byte or, when there is
    // none, at the end of the array.
    const auto faceEnd = std::find(font.faceName.begin(), font.faceName.end(), quint8(0));
    QFont initial(QString::fromLatin1(reinterpret_cast<const char*>(font.faceName.data()),
                                      faceEnd - font.faceName.begin()));
    // A negative height is the character height in pixels, which the dialog shows in points.
    if (font.height < 0)
        initial.setPointSizeF(-static_cast<double>(font.height) * 72.0 / dotsPerInch);
    if (font.weight > 0)
        initial.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 1, 1000)));
    initial.setItalic(font.italic != 0);
    // Qt's own dialog, whose effects can be taken away; a desktop's dialog may offer them anew.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setCurrentFont(initial);
    // Hides every check box, together with the group box holding it, so that no effect can be
    // picked; chooseFont writes underline as 0 whatever the dialog held.
    for (QCheckBox* effect : dialog.findChildren<QCheckBox*>()) {
        if (auto* group = qobject_cast<QGroupBox*>(effect->parentWidget())) group->hide();
        effect->hide();
    }
}

bool LinuxPlatform::chooseFont(FontChoice& choice)
{
    LogFont& font = choice.font;
    // The same dots per inch sizes the dialog and converts its answer back, with 96 used when no
    // screen reports a value.
    const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    QFontDialog dialog;
    prepareFontDialog(dialog, font, dpi);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QFont answer = dialog.selectedFont();

    // A font sized in pixels has no point size of its own.
    const double points =
        answer.pointSizeF() > 0 ? answer.pointSizeF() : answer.pixelSize() * 72.0 / dpi;
    font = LogFont{};
    // The size goes back to a negative pixel height, so 12 points at 96 dpi becomes -16.
    font.height = -qRound(points * dpi / 72.0);
    font.weight = answer.weight();
    font.italic = answer.italic() ? 1 : 0;
    font.underline = 0;
    const QString family = answer.family();
    // Copies at most size - 1 characters, so the last byte keeps its value from the reset above;
    // any character beyond Latin-1 becomes '?'.
    for (qsizetype i = 0; i < family.size() && i + 1 < static_cast<qsizetype>(font.faceName.size());
         ++i) {
        const char16_t code = family.at(i).unicode();
        font.faceName[static_cast<std::size_t>(i)] =
            code > 0xFF ? quint8('?') : static_cast<quint8>(code);
    }
    // Stored in tenths of a point, so 10.5 points becomes 105.
    choice.pointSizeTenths = qRound(points * 10.0);
    return true;
}

void prepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request)
{
    QStringList filters;
    // Each filter becomes Qt's "Name (pattern)" text, and the same strings are used to select the
    // initial filter by its index.
    for (const auto& [name, pattern] : request.filters) {
        // "*.*" is every file to the system, names without a dot included.
        const QString glob = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
        filters.append(name + QStringLiteral(" (") + glob + QLatin1Char(')'));
    }
    dialog.setWindowTitle(request.title);
    // Qt's own dialog: the desktop's open dialogs refuse a name that does not exist yet.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.startFolder.isEmpty()) dialog.setDirectory(nativePath(request.startFolder));
    dialog.setNameFilters(filters);
    if (request.initialFilter >= 0 && request.initialFilter < filters.size())
        dialog.selectNameFilter(filters.at(request.initialFilter));
}

QString LinuxPlatform::chooseFile(const FileDialogRequest& request)
{
    QFileDialog dialog;
    prepareFileDialog(dialog, request);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    // Cancel gives empty text; otherwise the first selected name is the answer.
    return chosen.isEmpty() ? QString() : chosen.first();
}

bool LinuxPlatform::versionQuery(VersionInfo& info)
{
    Q_UNUSED(info); // not Windows: the query reports failure
    return false;
}

QString contentFolderFor(const QString& executableFolder)
{
    // A resources folder beside the executable, as in a build tree, wins. Otherwise the share
    // folder of the install prefix is tried, so /usr/bin leads to a folder under /usr/share. With
    // neither, the executable's folder is used.
    if (QFileInfo(executableFolder + QStringLiteral("/resources")).isDir()) return executableFolder;
    const QString installed =
        QDir::cleanPath(executableFolder + QStringLiteral("/../share/zavozi"));
    if (QFileInfo(installed + QStringLiteral("/resources")).isDir()) return installed;
    return executableFolder;
}

QString LinuxPlatform::programFolder()
{
    QString folder = QCoreApplication::applicationDirPath();
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    return contentFolderFor(folder);
}

QString LinuxPlatform::commandLine()
{
    // The arguments after the program, joined with single blanks; their original quoting is not
    // rebuilt, so an argument that contains a blank reads back as two.
    return QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
}

QString LinuxPlatform::executablePath()
{
    return QCoreApplication::applicationFilePath();
}

QString LinuxPlatform::environmentVariable(const QString& name)
{
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

void LinuxPlatform::endProcess(int exitCode)
{
    // _Exit ends the process at once, running no atexit handlers or static destructors and
    // flushing no streams.
    std::_Exit(exitCode);
}
