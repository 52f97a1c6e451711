/*
 * Turns one read of the settings file into a document that answers any number of key lookups:
 * loading keeps the read's kind, stamp and error and decodes text only for a regular file, lookups
 * search that text in its own encoding, and stampTellsVersion says whether an equal stamp later
 * means equal content.
 */
#include "settings/settingsDocument.h"

#include "settings/settingsFile.h"
#include "settings/text/iniText.h"

#include <QFile>
#include <QMutex>
#include <QSet>

#include <cstdio>

SettingsDocument loadSettingsDocument(const QString& path)
{
    FileContent content = readSettingsBytes(path);
    SettingsDocument document;
    document.kind = content.kind;
    document.stamp = content.stamp;
    document.error = content.error;
    if (content.kind == FileKind::Regular) {
        document.text = decodeSettingsText(content.bytes);
    } else if (content.kind != FileKind::Missing) {
        reportUnusableSettingsFile(path, content.kind);
    }
    return document;
}

std::optional<QString> documentValue(const SettingsDocument& document, const QString& section,
                                     const QString& key)
{
    const TextEncoding encoding = document.text.encoding;
    const std::optional<QByteArray> bytes =
        iniLookup(document.text.lines, bytesOfName(section, encoding), bytesOfName(key, encoding));
    if (!bytes) return std::nullopt;
    QString value = textOfValue(*bytes, encoding);
    if (value.size() > kMaxSettingLength) {
        qsizetype cut = kMaxSettingLength;
        // Ending the kept text on a high surrogate would split a pair, so the cut moves back one.
        if (value.at(cut - 1).isHighSurrogate()) --cut; // never half a character
        value.truncate(cut);
    }
    return value;
}

void reportUnusableSettingsFile(const QString& path, FileKind kind)
{
    static QMutex mutex;
    static QSet<QString> reported;
    {
        const QMutexLocker lock(&mutex);
        if (reported.contains(path)) return;
        reported.insert(path);
    }
    const char* why =
        kind == FileKind::NotRegular
            ? "is not a regular file"
            : "cannot be read whole (no access, an input/output error or larger than 16 MB)";
    std::fprintf(
        stderr,
        "Zavozi: the settings file %s %s; the defaults are used and nothing is saved there.\n",
        QFile::encodeName(path).constData(), why);
    std::fflush(stderr);
}

bool stampTellsVersion(const SettingsDocument& document)
{
    return document.kind == FileKind::Regular ||
           (document.kind == FileKind::Unreadable && document.stamp.size > kMaxSettingsFileBytes);
}
