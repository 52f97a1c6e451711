/*
 * Implements the fake's non-inline services: most calls are appended to a public record list and
 * answered from a scripted field, so no window, program or sound is ever produced. Logon entries
 * are the exception: unless logonFault is set, they are written by the autostart helpers into
 * appDataFolder, where startsAtLogon reads them back.
 */
#include "fakePlatform.h"

#include "platform/logonStore.h"

Answer FakePlatform::showMessage(const QString& text, const QString& title, MessageStyle style)
{
    messageBoxes.append({text, title, style});
    // Queued answers are used in order, one per box; only an empty queue falls back to
    // defaultYesNo for Yes/No boxes and OK for every other style.
    if (!answers.empty()) {
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    return style.buttons == MessageButtons::YesNo ? defaultYesNo : Answer::Ok;
}

bool FakePlatform::openWithDesktop(const QString& fileFolderOrAddress)
{
    shellCalls.append({ShellCall::Open, fileFolderOrAddress, QString(), QStringList()});
    return desktopOpens;
}

bool FakePlatform::startProgram(const QString& program, const QStringList& arguments,
                                const QString& workingFolder)
{
    shellCalls.append({ShellCall::Start, program, workingFolder, arguments});
    return programStarts;
}

void FakePlatform::playSoundAsync(const QString& path)
{
    sounds.append(path);
}

bool FakePlatform::setLogonStart(const QString& name, const QString& command, QString* reason)
{
    logonCalls.append({name, command});
    // A set fault returns before anything is written, leaving any existing entry as it was; reason
    // is filled only when the caller passed one.
    if (logonFault) {
        if (reason) *reason = *logonFault;
        return false;
    }
    // PATH comes from the fake's environment map, not from the test process.
    return saveAutostartEntry(appDataFolder, name, command,
                              environment.value(QStringLiteral("PATH")), reason);
}

bool FakePlatform::startsAtLogon(const QString& name)
{
    return autostartEntryStarts(appDataFolder, name);
}

bool FakePlatform::versionQuery(VersionInfo& info)
{
    if (!version) return false;
    info = *version;
    return true;
}

bool FakePlatform::chooseFont(FontChoice& choice)
{
    // The request is recorded before the answer is chosen, so a cancelled dialog still shows what
    // it opened on.
    fontRequests.append(choice);
    if (!fontAnswer) return false;
    // The dialog has no colours: the caller's colour comes back as it went in.
    choice.font = fontAnswer->font;
    choice.pointSizeTenths = fontAnswer->pointSizeTenths;
    return true;
}

QString FakePlatform::chooseFile(const FileDialogRequest& request)
{
    fileRequests.append(request);
    return fileAnswer;
}
