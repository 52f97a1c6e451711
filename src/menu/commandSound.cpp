/*
 * Builds the sound's path under the program folder and hands it to the platform to play.
 */
#include "menu/commandSound.h"

#include "core/globals.h"
#include "platform/platform.h"
#include "settings/settingsFile.h"

void playCommandSound(const QString& fileName)
{
    // Only the stored text "1" turns sounds on.
    if (gblEnableSounds != QLatin1String("1")) return;
    const QString path =
        platform().programFolder() + QStringLiteral("\\resources\\sounds\\") + fileName;
    if (fFExists(path)) platform().playSoundAsync(path);
}
