#pragma once
// The operating-system services the program uses, behind one interface: the production
// implementation talks to the desktop, the recording fake serves the tests.

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

// Message-box style codes and answers, in the system's numbering.
namespace MsgBox {
constexpr int OkOnly = 0;
constexpr int YesNo = 4;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
constexpr int AnswerOk = 1;
constexpr int AnswerCancel = 2;
constexpr int AnswerYes = 6;
constexpr int AnswerNo = 7;
} // namespace MsgBox

// Folder codes understood by specialFolder().
namespace SpecialFolder {
constexpr int AppData = 26;
}

// Registry hives understood by the logon-start store.
namespace Hive {
constexpr quint32 CurrentUser = 0x80000001u;
}

// Show codes for shellExecute().
namespace ShowCmd {
constexpr int Normal = 1;
}

// What the version query reports when it succeeds.
struct VersionInfo {
    int platformId = 0;
    int major = 0;
    int minor = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    // A modal message box; returns the answer code (MsgBox::Answer*).
    virtual int messageBox(const QString& text, int style, const QString& title) = 0;

    // Hands a file, folder or address to the desktop ("open") or starts a program ("runas").
    // Returns a value above 32 on success.
    virtual int shellExecute(const QString& verb, const QString& file, const QString& parameters,
                             const QString& folder, int show) = 0;

    // Plays a sound file without waiting for it to end; silence when it cannot be played.
    virtual void playSoundAsync(const QString& path) = 0;

    // Current path of a special folder, or empty text when it cannot be found.
    virtual QString specialFolder(int folderCode) = 0;

    // Stores a string value in the store the system reads at logon (see LinuxPlatform).
    virtual void saveLogonString(quint32 hive, const QString& keyPath, const QString& valueName,
                                 const QString& data) = 0;

    // Primary screen: size in physical pixels and logical dots per inch (0 when unknown).
    virtual QSize screenPixels() = 0;
    // The area of every screen together, in the same pixels as window positions.
    virtual QRect desktopArea() = 0;
    virtual int logicalDpiX() = 0;
    virtual int logicalDpiY() = 0;

    // System colour by index (0x00BBGGRR as the system packs it) and whether visual styles are on.
    virtual quint32 systemColour(int index) = 0;
    virtual bool visualStylesOn() = 0;

    // The system's version query; false when it fails.
    virtual bool versionQuery(VersionInfo& info) = 0;

    // Folder of the executable without a trailing separator, the argument text after the
    // program's path, and environment variables.
    virtual QString programFolder() = 0;
    virtual QString commandLine() = 0;
    virtual QString environmentVariable(const QString& name) = 0;

    // Ends the process at once.
    virtual void endProcess(int exitCode) = 0;

    // Existence tests on real paths; shared by every implementation.
    virtual bool fileExists(const QString& nativePath);
    virtual bool dirExists(const QString& nativePath);
};

// The platform in force; production installs LinuxPlatform, tests install the fake.
Platform& platform();
void installPlatform(std::unique_ptr<Platform> implementation);
