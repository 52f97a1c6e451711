/*
 * Records each platform call in lists a test can inspect, and answers from fields the test sets.
 */
#include "platform/FakePlatform.h"

#include "platform/logonStore.h"

int FakePlatform::messageBox(const QString& text, int style, const QString& title)
{
    messageBoxes.append({text, style, title});
    // Queued answers are used first, one per box, in order.
    if (!answers.empty()) {
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Only the low four bits choose the buttons: style 52 (0x34) keeps 4, which is compared with
    // MsgBox::YesNo.
    return (style & 0x0F) == MsgBox::YesNo ? defaultYesNo : MsgBox::AnswerOk;
}

int FakePlatform::shellExecute(const QString& verb, const QString& file, const QString& parameters,
                               const QString& folder, int show)
{
    shellCalls.append({verb, file, parameters, folder, show});
    return shellResult;
}

void FakePlatform::playSoundAsync(const QString& path)
{
    sounds.append(path);
}

QString FakePlatform::specialFolder(int folderCode)
{
    return folderCode == SpecialFolder::AppData ? appDataFolder : QString();
}

void FakePlatform::saveLogonString(quint32 hive, const QString& keyPath, const QString& valueName,
                                   const QString& data)
{
    logonCalls.append({hive, keyPath, valueName, data});
    // Besides recording the call, it writes the entry through saveAutostartEntry under
    // appDataFolder.
    saveAutostartEntry(appDataFolder, hive, keyPath, valueName, data);
}

bool FakePlatform::versionQuery(VersionInfo& info)
{
    // With no version set, returns false and leaves info as it was.
    if (!version) return false;
    info = *version;
    return true;
}
