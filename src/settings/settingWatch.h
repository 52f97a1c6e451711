#pragma once
// A key that is looked at again and again, as the settings timer looks for a reveal request every
// six seconds. The file is read again only when it changed since it was last read (another
// inode, size or time of change), so an unchanged file of any size costs one stat per look while
// a change is seen at the first look after it; a change that is this process's own write is
// taken from that write, without reading. While the system watches the file's folder and reports
// no change there, a look costs no stat either.

#include "platform/folderWatch.h"
#include "settings/settingsStorage.h"

#include <QString>

#include <optional>

class SettingWatch {
public:
    // The key's value as fGetINISetting gives it.
    QString value(const QString& section, const QString& key, const QString& file);

private:
    QString mPath;
    QString mSection;
    QString mKey;
    std::optional<FileStamp> mStamp; // of the version last read; none when nothing was read
    QString mValue;
    FolderWatch mFolder;
};
