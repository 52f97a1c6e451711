#include "platform/logonStore.h"

#include "platform/regularFile.h"
#include "platform/systemPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <sys/stat.h>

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

// An entry is a few hundred bytes; a larger file is read no further.
constexpr qint64 kMaxEntryBytes = qint64(1) << 20;

// The lines of an entry's own group, trimmed; none when no regular file is there. Only a regular
// file is an entry: a FIFO put in its place would hold Save for ever.
std::optional<QStringList> entryLines(const QString& entryPath)
{
    const std::optional<QByteArray> text = readRegularFile(entryPath, kMaxEntryBytes);
    if (!text) return std::nullopt;
    QStringList lines;
    bool inEntry = false;
    for (const QByteArray& bytes : text->split('\n')) {
        const QString line = QString::fromUtf8(bytes).trimmed();
        if (line.startsWith(QLatin1Char('['))) inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry) lines.append(line);
    }
    return lines;
}

// The lines of an entry written before that say how it starts the program.
QStringList existingStartLines(const QString& entryPath)
{
    QStringList lines;
    for (const QString& line : entryLines(entryPath).value_or(QStringList()))
        if (line.startsWith(QLatin1String("Exec=")) || line.startsWith(QLatin1String("TryExec=")))
            lines.append(line);
    return lines;
}

// Why the folder cannot be made, in the system's words: the first part of the path that is no
// folder, or what making the last one says.
QString folderFault(const QString& folder)
{
    QString part;
    for (const QString& name : folder.split(QLatin1Char('/'))) {
        part += name;
        if (!part.isEmpty()) {
            struct stat info;
            if (::stat(QFile::encodeName(part).constData(), &info) != 0) break;
            if (!S_ISDIR(info.st_mode)) return qt_error_string(ENOTDIR);
        }
        part += QLatin1Char('/');
    }
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        return qt_error_string(errno);
    return qt_error_string(EIO);
}

bool failWith(QString* reason, const QString& why)
{
    if (reason) *reason = why;
    return false;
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

QString autostartEntryPath(const QString& configFolder, const QString& valueName)
{
    return configFolder + QStringLiteral("/autostart/") + valueName + QStringLiteral(".desktop");
}

bool autostartEntryStarts(const QString& configFolder, const QString& valueName)
{
    const std::optional<QStringList> lines =
        entryLines(autostartEntryPath(configFolder, valueName));
    if (!lines) return false;
    for (QString line : *lines) {
        line.remove(QLatin1Char(' '));
        if (line.compare(QLatin1String("Hidden=true"), Qt::CaseInsensitive) == 0 ||
            line.compare(QLatin1String("X-GNOME-Autostart-enabled=false"), Qt::CaseInsensitive) ==
                0)
            return false;
    }
    return true;
}

bool saveAutostartEntry(const QString& configFolder, const QString& valueName, const QString& data,
                        const QString& searchPath, QString* reason)
{
    if (reason) reason->clear();
    if (configFolder.isEmpty()) return failWith(reason, qt_error_string(ENOENT));
    if (valueName.isEmpty() || valueName.contains(QLatin1Char('/')))
        return failWith(reason, qt_error_string(EINVAL));
    const bool off = data.trimmed().isEmpty();
    const QString folder = configFolder + QStringLiteral("/autostart");
    const QString entryPath = autostartEntryPath(configFolder, valueName);
    if (!QDir().mkpath(folder)) {
        // No folder, no entry: nothing starts the program, which is what turning it off wants.
        return off || failWith(reason, folderFault(folder));
    }

    // TryExec names the program as Exec starts it, so an entry that outlives the program is
    // skipped at logon instead of failing with a message.
    QStringList startLines;
    if (!off) {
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
    // The session's list of start-up programs shows the program's own name.
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=Zavozi\n"
                                  "Comment=Starts the Zavozi desktop widget at logon\n"
                                  "Icon=" ZAVOZI_APP_ID "\n");
    for (const QString& line : startLines) text += line + QLatin1Char('\n');
    text += off ? QStringLiteral("Hidden=true\nX-GNOME-Autostart-enabled=false\n")
                : QStringLiteral("Hidden=false\nX-GNOME-Autostart-enabled=true\n");

    // Whatever else stands in the entry's place was put there on purpose and is left as it is:
    // it starts nothing, so an entry turned off is what it already says.
    if (holdsNonRegularFile(entryPath)) {
        if (off) return true;
        return failWith(reason, QFileInfo(entryPath).isDir()
                                    ? qt_error_string(EISDIR)
                                    : QStringLiteral("Not a regular file"));
    }
    QSaveFile file(entryPath);
    if (!file.open(QIODevice::WriteOnly)) return failWith(reason, file.errorString());
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return failWith(reason, why);
    }
    if (!file.commit()) return failWith(reason, file.errorString());
    return true;
}
