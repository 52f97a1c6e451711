/*
 * Caches one loaded document per path while any SettingsSnapshot is alive, so repeated reads of a
 * file in that span load it only once. Snapshots nest by a depth count, and the end of the
 * outermost one drops the cache.
 */
#include "settings/settingsSnapshot.h"

#include "settings/settingsFile.h"

#include <QHash>

namespace {

// Settings are read and written on the interface thread only.
struct Snapshots {
    int depth = 0;
    QHash<QString, SettingsDocument> documents;
};

Snapshots& snapshots()
{
    static Snapshots state;
    return state;
}

} // namespace

SettingsSnapshot::SettingsSnapshot()
{
    ++snapshots().depth;
}

SettingsSnapshot::~SettingsSnapshot()
{
    Snapshots& state = snapshots();
    if (--state.depth == 0) state.documents.clear();
}

SettingsDocument currentSettingsDocument(const QString& path)
{
    // A read gives what this process last asked to write.
    flushPendingSettings();
    Snapshots& state = snapshots();
    if (state.depth == 0) return loadSettingsDocument(path);
    const auto found = state.documents.constFind(path);
    if (found != state.documents.constEnd()) return *found;
    return *state.documents.insert(path, loadSettingsDocument(path));
}

void settingsDocumentWritten(const QString& path, const SettingsDocument& document)
{
    Snapshots& state = snapshots();
    // Outside a snapshot nothing is kept, so the next read loads the file again.
    if (state.depth > 0) state.documents.insert(path, document);
}

void forgetSettingsDocument(const QString& path)
{
    snapshots().documents.remove(path);
}
