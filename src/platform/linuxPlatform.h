#pragma once
// The production services on a Linux desktop (X11 or XWayland).

#include "platform/platform.h"

class EventSounds;
class QFileDialog;
class QFontDialog;
struct LogFont;

// The folder holding the program's content for an executable in `executableFolder`: beside it
// (a build run in place) or, installed, <prefix>/share/zavozi for <prefix>/bin.
QString contentFolderFor(const QString& executableFolder);

// Sets up the open-file dialog for one request; chooseFile then shows it.
void prepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

// Sets up the font dialog on a font; chooseFont then shows it. It offers face, style and size
// only: the window has nowhere to keep an underline or a strikeout, so none is offered.
void prepareFontDialog(QFontDialog& dialog, const LogFont& font, int dotsPerInch);

class LinuxPlatform : public Platform {
public:
    ~LinuxPlatform() override;
    Answer showMessage(const QString& text, const QString& title, MessageStyle style) override;
    bool openWithDesktop(const QString& fileFolderOrAddress) override;
    bool hasApplicationFor(const QString& mimeType) override;
    bool startProgram(const QString& program, const QStringList& arguments,
                      const QString& workingFolder) override;
    void playSoundAsync(const QString& path) override;
    QString configFolder() override;
    QString cacheFolder() override;
    bool setLogonStart(const QString& name, const QString& command, QString* reason) override;
    bool startsAtLogon(const QString& name) override;
    QSize screenPixels() override;
    QRect desktopArea() override;
    QRect workArea(QPoint near) override;
    int logicalDpiX() override;
    int logicalDpiY() override;
    QColor buttonFaceColour() override;
    bool visualStylesOn() override;
    bool chooseFont(FontChoice& choice) override;
    QString chooseFile(const FileDialogRequest& request) override;
    bool versionQuery(VersionInfo& info) override;
    QString programFolder() override;
    QString commandLine() override;
    QString executablePath() override;
    QString environmentVariable(const QString& name) override;
    void endProcess(int exitCode) override;

private:
    EventSounds* mSounds = nullptr;
};
