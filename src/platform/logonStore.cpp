#include "platform/logonStore.h"

#include "platform/systemPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// The program a stored command names, as a real path. A name written with the system's ".exe"
// suffix finds the program of the same name without it.
QString programFromData(QString data)
{
    data = data.trimmed();
    if (data.size() >= 2 && data.startsWith(QLatin1Char('"')) && data.endsWith(QLatin1Char('"')))
        data = data.mid(1, data.size() - 2);
    QString path = nativePath(data);
    if (!QFileInfo(path).isFile() && path.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        const QString bare = path.left(path.size() - 4);
        if (QFileInfo(bare).isFile()) path = bare;
    }
    return path;
}

// The program by its bare name when that name on the PATH finds this very file, as a package
// installs it; otherwise by its full path, as a copy run from its build folder is found.
QString execFor(const QString& programPath, const QString& searchPath)
{
    const QFileInfo program(programPath);
    const QString name = program.fileName();
    const QString found = QStandardPaths::findExecutable(
        name, searchPath.split(QLatin1Char(':'), Qt::SkipEmptyParts));
    const bool sameFile = !found.isEmpty() && program.exists() &&
                          QFileInfo(found).canonicalFilePath() == program.canonicalFilePath();
    return sameFile ? name : desktopExecFor(programPath);
}

QString existingExecLine(const QString& entryPath)
{
    QFile file(entryPath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1String("Exec="))) return line;
    }
    return {};
}

} // namespace

QString desktopExecFor(const QString& programPath)
{
    // Inside the quotes, " ` $ and \ take a backslash; the value's own escaping then doubles
    // every backslash, and % is written as %% so no field code is expanded.
    QString quoted;
    for (const QChar c : programPath) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    quoted.replace(QLatin1String("%"), QLatin1String("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void saveAutostartEntry(const QString& configFolder, const QString& valueName, const QString& data,
                        const QString& searchPath)
{
    if (configFolder.isEmpty() || valueName.isEmpty() || valueName.contains(QLatin1Char('/')))
        return;
    const QString folder = configFolder + QStringLiteral("/autostart");
    if (!QDir().mkpath(folder)) return;
    const QString entryPath = folder + QLatin1Char('/') + valueName + QStringLiteral(".desktop");

    QString exec;
    if (!data.trimmed().isEmpty())
        exec = QStringLiteral("Exec=") + execFor(programFromData(data), searchPath);
    else exec = existingExecLine(entryPath);

    // Hidden is what the autostart rules read; GNOME's own switch is kept in step with it so
    // its start-up settings show the same state.
    const bool off = data.trimmed().isEmpty();
    // The session's list of start-up programs shows the program's own name.
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=Zavozi\n"
                                  "Comment=Starts the Zavozi desktop widget at logon\n"
                                  "Icon=" ZAVOZI_APP_ID "\n");
    if (!exec.isEmpty()) text += exec + QLatin1Char('\n');
    text += off ? QStringLiteral("Hidden=true\nX-GNOME-Autostart-enabled=false\n")
                : QStringLiteral("Hidden=false\nX-GNOME-Autostart-enabled=true\n");

    QSaveFile file(entryPath);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(text.toUtf8());
    file.commit();
}
