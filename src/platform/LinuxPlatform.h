/*
 * Declares the Linux desktop implementation of every Platform service, each overriding the
 * abstract interface one for one. Its only state is the sound player, kept by pointer so that its
 * class stays private to the source file.
 */
#pragma once
// The production services on a Linux desktop (X11 or XWayland).

#include "platform/Platform.h"

class LinuxPlatform : public Platform {
public:
    ~LinuxPlatform() override;
    int messageBox(const QString& text, int style, const QString& title) override;
    int shellExecute(const QString& verb, const QString& file, const QString& parameters,
                     const QString& folder, int show) override;
    void playSoundAsync(const QString& path) override;
    QString specialFolder(int folderCode) override;
    void saveLogonString(quint32 hive, const QString& keyPath, const QString& valueName,
                         const QString& data) override;
    QSize screenPixels() override;
    QRect desktopArea() override;
    int logicalDpiX() override;
    int logicalDpiY() override;
    quint32 systemColour(int index) override;
    bool visualStylesOn() override;
    bool versionQuery(VersionInfo& info) override;
    QString programFolder() override;
    QString commandLine() override;
    QString environmentVariable(const QString& name) override;
    void endProcess(int exitCode) override;

private:
    class SoundPlayer;
    // Stays null until the first sound asks for a player; from then on this object owns it and the
    // destructor deletes it.
    SoundPlayer* mSounds = nullptr;
};
