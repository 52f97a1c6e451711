#include "platform/logonStore.h"

#include "platform/regularFile.h"
#include "platform/systemPath.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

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

// Whether the entry names the program by its bare name: when that name on the PATH finds this
// very file, as a package installs it; otherwise by its full path, as a copy run from its build
// folder is found.
bool startsByName(const QString& programPath, const QString& searchPath)
{
    const QFileInfo program(programPath);
    const QString name = program.fileName();
    const QString found = QStandardPaths::findExecutable(
        name, searchPath.split(QLatin1Char(':'), Qt::SkipEmptyParts));
    return !found.isEmpty() && program.exists() &&
           QFileInfo(found).canonicalFilePath() == program.canonicalFilePath();
}

// TryExec is a plain string, not a command: it takes the value escapes only, never the Exec
// quotes, which would become part of the path looked for and skip the program at every logon.
// Blanks at either end are escaped too, since readers trim them from a value.
QString desktopStringFor(const QString& text)
{
    QString escaped;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\')) escaped += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n')) escaped += QLatin1String("\\n");
        else if (c == QLatin1Char('\t')) escaped += QLatin1String("\\t");
        else if (c == QLatin1Char('\r')) escaped += QLatin1String("\\r");
        else if (c == QLatin1Char(' ') && (i == 0 || i == text.size() - 1))
            escaped += QLatin1String("\\s");
        else escaped += c;
    }
    return escaped;
}

// The lines of an entry written before that say how it starts the program.
QStringList existingStartLines(const QString& entryPath)
{
    QStringList lines;
    // Only a regular file is an entry: a FIFO put in its place would hold Save for ever.
    const std::optional<QByteArray> text = readRegularFile(entryPath, qint64(1) << 20);
    if (!text) return lines;
    for (const QByteArray& bytes : text->split('\n')) {
        const QString line = QString::fromUtf8(bytes).trimmed();
        if (line.startsWith(QLatin1String("Exec=")) || line.startsWith(QLatin1String("TryExec=")))
            lines.append(line);
    }
    return lines;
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

    // TryExec names the program as Exec starts it, so an entry that outlives the program is
    // skipped at logon instead of failing with a message.
    QStringList startLines;
    if (!data.trimmed().isEmpty()) {
        const QString program = programFromData(data);
        const bool byName = startsByName(program, searchPath);
        const QString name = QFileInfo(program).fileName();
        startLines = {QStringLiteral("Exec=") + (byName ? name : desktopExecFor(program)),
                      QStringLiteral("TryExec=") + desktopStringFor(byName ? name : program)};
    } else {
        startLines = existingStartLines(entryPath);
    }

    // Hidden is what the autostart rules read; GNOME's own switch is kept in step with it so
    // its start-up settings show the same state.
    const bool off = data.trimmed().isEmpty();
    // The session's list of start-up programs shows the program's own name.
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=Zavozi\n"
                                  "Comment=Starts the Zavozi desktop widget at logon\n"
                                  "Icon=" ZAVOZI_APP_ID "\n");
    for (const QString& line : startLines) text += line + QLatin1Char('\n');
    text += off ? QStringLiteral("Hidden=true\nX-GNOME-Autostart-enabled=false\n")
                : QStringLiteral("Hidden=false\nX-GNOME-Autostart-enabled=true\n");

    // Whatever else stands in the entry's place was put there on purpose and is left as it is.
    if (holdsNonRegularFile(entryPath)) return;
    QSaveFile file(entryPath);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(text.toUtf8());
    file.commit();
}
