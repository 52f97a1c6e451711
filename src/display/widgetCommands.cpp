/*
 * Carries out lock, hide and opacity on the image widget when it exists, and in every case records
 * the setting's text in memory; only hideWidget writes the file.
 */
#include "display/widgetCommands.h"

#include "core/globals.h"
#include "core/numberText.h"
#include "display/cwPlanet.h"
#include "display/displayHooks.h"
#include "settings/settingsFile.h"

void lockWidget(bool locked)
{
    if (gblImageWidget) gblImageWidget->setLocked(locked);
    gblPreventDragging = flagText(locked);
}

void hideWidget(bool hidden)
{
    if (gblImageWidget) gblImageWidget->setHidden(hidden);
    const DisplayHooks& hooks = displayHooks();
    // The reveal timer is started or stopped even when there is no image widget.
    if (hidden) {
        if (hooks.startRevealTimer) hooks.startRevealTimer();
    } else if (hooks.stopRevealTimer) {
        hooks.stopRevealTimer();
    }
    gblWidgetHidden = flagText(hidden);
    sPutINISetting(gblSettingsSection, QStringLiteral("widgetHidden"), gblWidgetHidden,
                   gblSettingsFile);
}

void setWidgetOpacity(int percent)
{
    if (gblImageWidget) {
        gblImageWidget->setOpacity(percent / 100.0);
        // A new zoom repaints by itself; the opacity is only read when painting.
        gblImageWidget->widget().refresh();
    }
    // Stored as the whole percent: 40 gives "40" here and an opacity of 0.4 above.
    gblOpacity = QString::number(percent);
}
