#include "settings/settingsTrust.h"

#include <QHash>
#include <QSet>

namespace {

// Settings are read and written on the interface thread only. A path never read is trusted: it
// holds nothing the program fell back from.
struct Untrusted {
    QSet<QString> changedKeys; // in lower case, as names match without regard to case
};

QHash<QString, Untrusted>& untrusted()
{
    static QHash<QString, Untrusted> paths;
    return paths;
}

} // namespace

void noteSettingsRead(const QString& path, bool good)
{
    if (good) untrusted().remove(path);
    else untrusted().insert(path, Untrusted{});
}

void noteSettingChanged(const QString& path, const QString& key)
{
    const auto found = untrusted().find(path);
    if (found != untrusted().end()) found->changedKeys.insert(key.toLower());
}

bool mayRestateSetting(const QString& path, const QString& key)
{
    const auto found = untrusted().constFind(path);
    return found == untrusted().constEnd() || found->changedKeys.contains(key.toLower());
}
