#pragma once
// The production services on a Linux desktop (X11 or XWayland).

#include "platform/platform.h"

class LinuxPlatform : public Platform {
public:
    ~LinuxPlatform() override;
    Answer showMessage(const QString& text, const QString& title, MessageStyle style) override;
    bool openWithDesktop(const QString& fileFolderOrAddress) override;
    bool startProgram(const QString& program, const QString& workingFolder) override;
    void playSoundAsync(const QString& path) override;
    QString configFolder() override;
    void setLogonStart(const QString& name, const QString& command) override;
    QSize screenPixels() override;
    QRect desktopArea() override;
    int logicalDpiX() override;
    int logicalDpiY() override;
    QColor buttonFaceColour() override;
    bool visualStylesOn() override;
    bool versionQuery(VersionInfo& info) override;
    QString programFolder() override;
    QString commandLine() override;
    QString environmentVariable(const QString& name) override;
    void endProcess(int exitCode) override;

private:
    class SoundPlayer;
    SoundPlayer* mSounds = nullptr;
};
