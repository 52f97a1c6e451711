#pragma once
// The recording fake of the OS services: scripted answers for message boxes, screens and
// colours; shell calls, sounds, logon entries and process ends are recorded, never carried out.

#include "platform/Platform.h"

#include <QHash>
#include <QList>

#include <deque>
#include <optional>

class FakePlatform : public Platform {
public:
    struct MessageBoxCall {
        QString text;
        int style = 0;
        QString title;
    };
    struct ShellCall {
        QString verb, file, parameters, folder;
        int show = 0;
    };
    struct LogonCall {
        quint32 hive = 0;
        QString keyPath, valueName, data;
    };

    // Recorded calls.
    QList<MessageBoxCall> messageBoxes;
    QList<ShellCall> shellCalls;
    QStringList sounds;
    QList<LogonCall> logonCalls;
    QList<int> endRequests;

    // Scripted answers. A message box takes the next queued answer; with none queued, OK boxes
    // answer OK and Yes/No boxes answer `defaultYesNo`.
    std::deque<int> answers;
    int defaultYesNo = MsgBox::AnswerNo;
    int shellResult = 42;
    QString appDataFolder;
    QSize screen{1920, 1080};
    QRect desktop; // null: the screen alone
    int dpiX = 96;
    int dpiY = 96;
    QHash<int, quint32> colours;
    bool visualStyles = true;
    std::optional<VersionInfo> version;
    QString folder;
    QString arguments;
    QHash<QString, QString> environment;

    int messageBox(const QString& text, int style, const QString& title) override;
    int shellExecute(const QString& verb, const QString& file, const QString& parameters,
                     const QString& folder, int show) override;
    void playSoundAsync(const QString& path) override;
    QString specialFolder(int folderCode) override;
    void saveLogonString(quint32 hive, const QString& keyPath, const QString& valueName,
                         const QString& data) override;
    QSize screenPixels() override { return screen; }
    QRect desktopArea() override { return desktop.isNull() ? QRect(QPoint(), screen) : desktop; }
    int logicalDpiX() override { return dpiX; }
    int logicalDpiY() override { return dpiY; }
    quint32 systemColour(int index) override { return colours.value(index, 0xF0F0F0u); }
    bool visualStylesOn() override { return visualStyles; }
    bool versionQuery(VersionInfo& info) override;
    QString programFolder() override { return folder; }
    QString commandLine() override { return arguments; }
    QString environmentVariable(const QString& name) override { return environment.value(name); }
    void endProcess(int exitCode) override { endRequests.append(exitCode); }
};
