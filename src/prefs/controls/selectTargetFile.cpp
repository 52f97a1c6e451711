#include "prefs/controls/selectTargetFile.h"

#include "settings/settingsFile.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Nothing here is worth a message: a step that fails is passed over and the next one runs.
template <class Step>
void quietly(Step&& step)
{
    try {
        step();
    } catch (...) {
    }
}

} // namespace

QString fGetDirectory(const QString& path)
{
    // Paths typed in the system's form use backslashes, those from the dialog slashes.
    const qsizetype last =
        std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return last < 0 ? QString() : path.left(last);
}

void obtainOpenFileName(const FileDialogRequest& request, QString& fullPath, QString& fileName)
{
    const QString chosen = platform().chooseFile(request);
    if (chosen.isEmpty()) return;
    fullPath = chosen;
    fileName = QFileInfo(chosen).fileName();
}

QString selectTargetFile(const QString& startPath)
{
    FileDialogRequest request;
    quietly([&] {
        if (startPath.isEmpty()) request.startFolder.clear();
        else if (fFExists(startPath)) request.startFolder = fGetDirectory(startPath);
        else if (fDirExists(startPath)) request.startFolder = startPath;
        else request.startFolder = platform().programFolder();
    });
    quietly([&] {
        request.title = QStringLiteral("Select a File Target");
        request.filters = {{QStringLiteral("Text Files"), QStringLiteral("*.txt")},
                           {QStringLiteral("All Files"), QStringLiteral("*.*")}};
        request.initialFilter = 1;
    });
    QString fullPath;
    QString fileName;
    quietly([&] { obtainOpenFileName(request, fullPath, fileName); });
    return fullPath;
}
