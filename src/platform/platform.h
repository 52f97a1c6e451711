#pragma once
// The operating-system services the program uses, behind one interface: the production
// implementation talks to the desktop, the recording fake serves the tests.

#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <memory>
#include <utility>

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Critical, Question, Warning, Information };
enum class Answer { Ok, Cancel, Yes, No };

struct MessageStyle {
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    friend bool operator==(const MessageStyle&, const MessageStyle&) = default;
};

// What the version query reports when it succeeds.
struct VersionInfo {
    int platformId = 0;
    int major = 0;
    int minor = 0;
};

// A font as the system's font dialog takes and gives it.
struct LogFont {
    qint32 height = 0;    // negative: the character height in screen pixels; 0: the default
    qint32 weight = 0;    // 0 lets the system choose; 400 normal, 700 bold
    quint8 italic = 0;    // 1 when italic
    quint8 underline = 0; // 1 when underlined
    // 8-bit codes, ended by a 0 byte. Family names on this desktop run longer than the 31
    // characters of the Windows record, and a cut name would pick some other face.
    std::array<quint8, 64> faceName{};
};

// One use of the font dialog: it opens on `font`, and on OK holds the choice with its size in
// tenths of a point. The text colour is carried through; the dialog offers no colours.
struct FontChoice {
    LogFont font;
    qint32 colour = 0; // 0x00BBGGRR
    qint32 pointSizeTenths = 0;
};

// One use of the open-file dialog.
struct FileDialogRequest {
    QString title;
    // Each filter's name and pattern, patterns as the system writes them ("*.*" is every file).
    QList<std::pair<QString, QString>> filters;
    qsizetype initialFilter = 0; // the filter the dialog opens on
    QString startFolder;         // empty: the system's choice
};

class Platform {
public:
    virtual ~Platform() = default;

    // A modal message box; the answer is the button the user chose.
    virtual Answer showMessage(const QString& text, const QString& title, MessageStyle style) = 0;
    // A question with Yes and No.
    bool askYesNo(const QString& question, const QString& title,
                  MessageIcon icon = MessageIcon::Warning);
    // A notice with an OK button.
    void inform(const QString& text, const QString& title, MessageIcon icon = MessageIcon::None);

    // Hands a file, folder or web address to the desktop, which opens it with the user's
    // application; false when nothing could open it.
    virtual bool openWithDesktop(const QString& fileFolderOrAddress) = 0;
    // Whether the desktop has an application registered for files of the MIME type.
    virtual bool hasApplicationFor(const QString& mimeType) = 0;
    // Starts one program, given by its path (a bare name is looked for on the PATH), with its
    // arguments as they are, in the working folder, detached and never through a shell; false
    // when it did not start.
    virtual bool startProgram(const QString& program, const QStringList& arguments,
                              const QString& workingFolder) = 0;

    // Plays a sound file without waiting for it to end; silence when it cannot be played.
    virtual void playSoundAsync(const QString& path) = 0;

    // The user's folder for program settings; empty text when there is none.
    virtual QString configFolder() = 0;
    // The user's folder for files a program can make again (the cache); empty text when none.
    virtual QString cacheFolder() = 0;
    // Makes the desktop start `command` (a program path, possibly in double quotes) at logon
    // under the entry `name`; an empty command keeps the entry but switches it off. False when
    // that could not be done, with the system's reason in `reason`.
    virtual bool setLogonStart(const QString& name, const QString& command, QString* reason) = 0;
    // Whether the entry `name` now starts the program at logon.
    virtual bool startsAtLogon(const QString& name) = 0;

    // Primary screen: size in device-independent pixels and logical dots per inch (0 unknown).
    virtual QSize screenPixels() = 0;
    // The area of every screen together, in the same pixels as window positions.
    virtual QRect desktopArea() = 0;
    // The room windows may take on the screen that holds the point (the primary screen where
    // none does): the screen less the panels and docks the desktop keeps for itself.
    virtual QRect workArea(QPoint near) = 0;
    virtual int logicalDpiX() = 0;
    virtual int logicalDpiY() = 0;

    // The colour of button faces, and whether visual styles are on.
    virtual QColor buttonFaceColour() = 0;
    virtual bool visualStylesOn() = 0;

    // The system's modal font dialog on the screen fonts; false when the user cancels.
    virtual bool chooseFont(FontChoice& choice) = 0;

    // The system's open-file dialog, in which a file that does not exist yet may also be named;
    // the chosen full path, empty text when the user cancels.
    virtual QString chooseFile(const FileDialogRequest& request) = 0;

    // The system's version query; false when it fails.
    virtual bool versionQuery(VersionInfo& info) = 0;

    // The program folder, holding its content, without a trailing separator (the executable's
    // folder, or the installed content folder); the argument text after the program's path; and
    // environment variables.
    virtual QString programFolder() = 0;
    virtual QString commandLine() = 0;
    // The file of the running program, as a real path.
    virtual QString executablePath() = 0;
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
