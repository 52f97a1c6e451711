#include "menu/commandSound.h"

#include "app/globals.h"
#include "platform/Platform.h"
#include "settings/settingsFile.h"

void playCommandSound(const QString& fileName)
{
    if (gblEnableSounds != QLatin1String("1")) return;
    const QString path = platform().programFolder() + QStringLiteral("\\resources\\sounds\\") + fileName;
    if (fFExists(path)) platform().playSoundAsync(path);
}
