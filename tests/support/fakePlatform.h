#pragma once
// The recording fake of the OS services: scripted answers for message boxes, screens and
// colours; desktop calls, program starts, sounds, logon entries and process ends are recorded,
// never carried out (logon entries are written into the fake's configuration folder).

#include "platform/platform.h"

#include <QHash>
#include <QList>

#include <deque>
#include <optional>

class FakePlatform : public Platform {
public:
    struct MessageCall {
        QString text;
        QString title;
        MessageStyle style;
    };
    // A file, folder or address handed to the desktop, or a program started.
    struct ShellCall {
        enum Kind { Open, Start } kind;
        QString target;
        QString folder;        // the working folder of a started program
        QStringList arguments; // those of a started program
    };
    struct LogonCall {
        QString name, command;
    };

    // Recorded calls.
    QList<MessageCall> messageBoxes;
    QList<ShellCall> shellCalls;
    QStringList sounds;
    QList<LogonCall> logonCalls;
    // Set: the logon entry cannot be written, for this reason, and is left as it is (the test
    // runs as root, which no permission stops).
    std::optional<QString> logonFault;
    QList<int> endRequests;
    QList<FontChoice> fontRequests;        // what each font dialog opened on
    QList<FileDialogRequest> fileRequests; // each open-file dialog as it was asked for

    // Scripted answers. A message box takes the next queued answer; with none queued, OK boxes
    // answer OK and Yes/No boxes answer `defaultYesNo`.
    std::deque<Answer> answers;
    Answer defaultYesNo = Answer::No;
    bool desktopOpens = true;
    bool programStarts = true;
    QStringList handledTypes; // MIME types the desktop has an application for
    QString appDataFolder;
    // Empty: the program keeps no ready pictures unless a test gives it a folder.
    QString cacheBase;
    QSize screen{1920, 1080};
    QRect desktop; // null: the screen alone
    QRect work;    // null: the whole screen
    int dpiX = 96;
    int dpiY = 96;
    QColor buttonFace{240, 240, 240};
    bool visualStyles = true;
    std::optional<VersionInfo> version;
    // The font dialog's answer: the font and size chosen on OK; none: the user cancels.
    std::optional<FontChoice> fontAnswer;
    // The open-file dialog's answer: the full path chosen; empty: the user cancels.
    QString fileAnswer;
    QString folder;
    QString executable;
    QString arguments;
    QHash<QString, QString> environment;

    Answer showMessage(const QString& text, const QString& title, MessageStyle style) override;
    bool openWithDesktop(const QString& fileFolderOrAddress) override;
    bool hasApplicationFor(const QString& mimeType) override
    {
        return handledTypes.contains(mimeType);
    }
    bool startProgram(const QString& program, const QStringList& arguments,
                      const QString& workingFolder) override;
    void playSoundAsync(const QString& path) override;
    QString configFolder() override { return appDataFolder; }
    QString cacheFolder() override { return cacheBase; }
    bool setLogonStart(const QString& name, const QString& command, QString* reason) override;
    bool startsAtLogon(const QString& name) override;
    QSize screenPixels() override { return screen; }
    QRect desktopArea() override { return desktop.isNull() ? QRect(QPoint(), screen) : desktop; }
    QRect workArea(QPoint) override { return work.isNull() ? QRect(QPoint(), screen) : work; }
    int logicalDpiX() override { return dpiX; }
    int logicalDpiY() override { return dpiY; }
    QColor buttonFaceColour() override { return buttonFace; }
    bool visualStylesOn() override { return visualStyles; }
    bool chooseFont(FontChoice& choice) override;
    QString chooseFile(const FileDialogRequest& request) override;
    bool versionQuery(VersionInfo& info) override;
    QString programFolder() override { return folder; }
    QString commandLine() override { return arguments; }
    QString executablePath() override { return executable; }
    QString environmentVariable(const QString& name) override { return environment.value(name); }
    void endProcess(int exitCode) override { endRequests.append(exitCode); }
};
