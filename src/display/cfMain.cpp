#include "display/cfMain.h"

#include "app/errorReport.h"
#include "app/globals.h"
#include "app/numberText.h"
#include "app/shutdown.h"
#include "display/cwAbout.h"
#include "display/cwPlanet.h"
#include "display/mainWindow.h"
#include "graphics/cCairo.h"
#include "platform/Platform.h"
#include "prefs/prefsWindowState.h"
#include "settings/settingsFile.h"

namespace {

ErrorSite site(const char* routine)
{
    return {routine, "cfMain", UnitKind::ClassModule};
}

} // namespace

void cfMain::InitAndShowAsFreeForm(qint32 left, qint32 top, const QString& caption)
{
    attempt(site("InitAndShowAsFreeForm"), [&] {
        cFormList& forms = Cairo().FormList();
        planetForm = forms.CreateForm(7, caption, true, kFormSize, kFormSize, 0);
        planetForm->RootFlag = true;
        planetForm->setEvents(weak_from_this());
        gblImageWidget = std::make_shared<cwPlanet>();
        planetForm->Widgets().Add(gblImageWidget, QStringLiteral("planet widget"), 0, 0,
                                  kWidgetSize, kWidgetSize, true, 0);
        planetForm->Move(float(left), float(top));
        planetForm->Show();
        setWindowZordering();

        aboutForm = forms.CreateForm(7, caption, true, 350, 675, 0);
        aboutForm->RootFlag = true;
        gblAboutWidget = std::make_shared<cwAbout>();
        aboutForm->Widgets().Add(gblAboutWidget, QStringLiteral("about"), 0, 0, 470, 670, true, 0);
    });
}

void cfMain::planetForm_MouseMove(int button, int shift, float x, float y)
{
    Q_UNUSED(shift);
    const ErrorSite here = site("planetForm_MouseMove");
    bool stop = false;
    attempt(here, [&] { stop = gblImageWidget && gblImageWidget->Locked(); });
    if (stop) return;
    attempt(here, [&] { stop = gblIgnoreMouse == QLatin1String("1"); });
    if (stop) return;
    if (button == 0) {
        mLastX = x;
        mLastY = y;
        return;
    }
    // The grabbed point stays under the pointer: the last position is kept while dragging.
    attempt(here, [&] {
        if (planetForm)
            planetForm->Move(planetForm->Left() + x - mLastX, planetForm->Top() + y - mLastY);
    });
}

void cfMain::planetForm_MouseUp(int button, int shift, float x, float y)
{
    Q_UNUSED(button);
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    const ErrorSite here = site("planetForm_MouseUp");
    bool stop = false;
    attempt(here, [&] { stop = gblImageWidget && gblImageWidget->Locked(); });
    if (stop) return;
    attempt(here, [&] { stop = preferencesWindowVisible(); });
    if (stop) return;
    attempt(here, [&] {
        gblMaximiseFormX = singleText(planetForm->Left());
        gblMaximiseFormY = singleText(planetForm->Top());
    });
    attempt(here, [&] {
        sPutINISetting(gblSettingsSection, QStringLiteral("maximiseFormX"), gblMaximiseFormX,
                       gblSettingsFile);
    });
    attempt(here, [&] {
        sPutINISetting(gblSettingsSection, QStringLiteral("maximiseFormY"), gblMaximiseFormY,
                       gblSettingsFile);
    });
}

void cfMain::planetForm_DblClick()
{
    const ErrorSite here = site("planetForm_DblClick");
    bool stop = false;
    attempt(here, [&] { stop = gblDblClickCommand.trimmed().isEmpty(); });
    if (stop) return;
    QString command = gblDblClickCommand;
    attempt(here, [&] {
        if (command.contains(QLatin1String("%userprofile%")))
            command.replace(QLatin1String("%userprofile%"),
                            platform().environmentVariable(QStringLiteral("USERPROFILE")));
    });
    attempt(here, [&] {
        if (command.contains(QLatin1String("%systemroot%")))
            command.replace(QLatin1String("%systemroot%"),
                            platform().environmentVariable(QStringLiteral("SYSTEMROOT")));
    });
    attempt(here, [&] {
        const QString folder = platform().programFolder();
        if (gblShiftPressed) {
            gblShiftPressed = false;
            platform().shellExecute(QStringLiteral("Open"), gblOpenFile, QString(), folder,
                                    ShowCmd::Normal);
        } else {
            // The whole text is one program path, started as it is and never by a shell.
            platform().shellExecute(QStringLiteral("runas"), command, QString(), folder,
                                    ShowCmd::Normal);
        }
    });
}

void cfMain::planetForm_KeyDown(int keyCode, int shift)
{
    attempt(site("planetForm_KeyDown"), [&] { getkeypress(qint16(keyCode), qint16(shift)); });
}

void getkeypress(qint16 keyCode, qint16 shift)
{
    attempt({"getkeypress", "modMainWindow"}, [&] {
        gblShiftPressed = false;
        if (shift != 0) gblShiftPressed = true;
        if (keyCode == 16) gblShiftPressed = true;
        else if (keyCode == 116) reloadWidget();
    });
}
