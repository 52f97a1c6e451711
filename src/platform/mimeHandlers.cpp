/*
 * Answers whether some existing desktop entry is associated with a MIME type by reading the
 * freedesktop association files as plain text, starting nothing. idsInGroup pulls out the ids that
 * one group of one file gives the type. desktopHasApplicationFor gathers removed ids and candidate
 * ids from every file. entryExists then looks for each candidate in the application folders,
 * trying its sub-folder forms too.
 */
#include "platform/mimeHandlers.h"
#include "platform/regularFile.h"

#include <QFileInfo>
#include <QSet>

namespace {

// The desktop ids a group of an association file gives the type, ';'-separated.
QStringList idsInGroup(const QString& filePath, const QString& group, const QString& mimeType)
{
    // A system's whole cache of associations is well under this; anything longer is no list.
    const std::optional<QByteArray> text = readRegularFile(filePath, qint64(16) << 20);
    // A missing, unreadable, non-regular or oversized file gives no ids rather than an error.
    if (!text) return {};
    QStringList ids;
    bool inGroup = false;
    for (const QByteArray& bytes : text->split('\n')) {
        const QString line = QString::fromUtf8(bytes).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Each header switches the group on or off, so the lines of any later group are
            // skipped.
            inGroup = line == QLatin1Char('[') + group + QLatin1Char(']');
            continue;
        }
        if (!inGroup) continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // equals <= 0 skips lines with no '=' or starting with one; the key must match the type
        // exactly, case included.
        if (equals <= 0 || line.left(equals).trimmed() != mimeType) continue;
        for (const QString& id : line.mid(equals + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            ids.append(id.trimmed());
    }
    return ids;
}

bool entryExists(const QString& id, const QStringList& applicationFolders)
{
    // A desktop id names sub-folders with '-': "kde-app.desktop" may be kde/app.desktop.
    for (const QString& folder : applicationFolders) {
        if (QFileInfo(folder + QLatin1Char('/') + id).isFile()) return true;
        QString nested = id;
        // Dashes become slashes one at a time and stay changed, so "a-b-c.desktop" tries
        // a/b-c.desktop, then a/b/c.desktop; a dash at the very start ends the search.
        for (qsizetype dash = nested.indexOf(QLatin1Char('-')); dash > 0;
             dash = nested.indexOf(QLatin1Char('-'), dash + 1)) {
            nested[dash] = QLatin1Char('/');
            if (QFileInfo(folder + QLatin1Char('/') + nested).isFile()) return true;
        }
    }
    return false;
}

} // namespace

bool desktopHasApplicationFor(const QString& mimeType, const QStringList& configFolders,
                              const QStringList& applicationFolders)
{
    QStringList lists;
    for (const QString& folder : configFolders)
        lists.append(folder + QStringLiteral("/mimeapps.list"));
    for (const QString& folder : applicationFolders)
        lists.append(folder + QStringLiteral("/mimeapps.list"));

    // A removal in any file vetoes that id wherever else it is offered, so the order of the lists
    // does not change the answer.
    QSet<QString> removed;
    QStringList candidates;
    for (const QString& list : lists) {
        for (const QString& id : idsInGroup(list, QStringLiteral("Removed Associations"), mimeType))
            removed.insert(id);
        candidates += idsInGroup(list, QStringLiteral("Default Applications"), mimeType);
        candidates += idsInGroup(list, QStringLiteral("Added Associations"), mimeType);
    }
    for (const QString& folder : applicationFolders)
        candidates += idsInGroup(folder + QStringLiteral("/mimeinfo.cache"),
                                 QStringLiteral("MIME Cache"), mimeType);
    for (const QString& id : candidates)
        if (!removed.contains(id) && entryExists(id, applicationFolders)) return true;
    return false;
}
