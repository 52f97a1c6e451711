/*
 * Turns a path in the system's form into one this file system can open. Backslashes become
 * slashes, and a path that does not exist as written is rebuilt part by part. While the parts so
 * far exist, each part is matched against its folder's entries by matchEntry, ignoring letter
 * case. Once one is missing, the rest are kept as written.
 */
#include "platform/systemPath.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The entry of `folder` whose name equals `part` without regard to case, or `part` itself.
QString matchEntry(const QString& folder, const QString& part)
{
    // The exact name goes first, so a folder holding both "A" and "a" keeps the one written, and
    // no listing is made.
    if (QFileInfo::exists(folder + QLatin1Char('/') + part)) return part;
    const QStringList entries =
        QDir(folder.isEmpty() ? QStringLiteral("/") : folder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(part, Qt::CaseInsensitive) == 0) return entry;
    return part;
}

} // namespace

QString nativePath(const QString& systemPath)
{
    QString path = systemPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty() || QFileInfo::exists(path)) return path;

    const bool absolute = path.startsWith(QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A relative path is matched from the current folder; the "./" this adds is stripped again at
    // the end, so "images\About.png" becomes "images/about.png".
    QString resolved = absolute ? QString() : QStringLiteral(".");
    bool matching = true;
    for (const QString& part : parts) {
        const QString name = (matching && part != QLatin1String(".") && part != QLatin1String(".."))
                                 ? matchEntry(resolved, part)
                                 : part;
        resolved += QLatin1Char('/') + name;
        // Once a part is missing, nothing below it can exist.
        matching = matching && QFileInfo::exists(resolved);
    }
    if (!absolute) resolved.remove(0, 2);
    // The split drops empty parts, so a trailing slash is put back here.
    if (path.endsWith(QLatin1Char('/')) && !resolved.endsWith(QLatin1Char('/')))
        resolved += QLatin1Char('/');
    return resolved;
}
