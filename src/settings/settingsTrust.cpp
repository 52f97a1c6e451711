/*
 * A failed reading starts an empty set that changed keys join; a good reading drops the set, so
 * every key may be restated again.
 */
#include "settings/settingsTrust.h"

void SettingsTrust::noteRead(bool good)
{
    if (good) mChangedSinceFailedRead.reset();
    else mChangedSinceFailedRead.emplace();
}

void SettingsTrust::noteChanged(const QString& key)
{
    if (mChangedSinceFailedRead) mChangedSinceFailedRead->insert(key.toLower());
}

bool SettingsTrust::mayRestate(const QString& key) const
{
    return !mChangedSinceFailedRead || mChangedSinceFailedRead->contains(key.toLower());
}
