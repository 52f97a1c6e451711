#include "display/cfMain.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "core/numberText.h"
#include "display/cwAbout.h"
#include "display/cwPlanet.h"
#include "display/displayHooks.h"
#include "display/mainWindow.h"
#include "graphics/graphicsRoot.h"
#include "platform/platform.h"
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
        FormList& forms = Cairo().forms();
        planetForm = forms.createForm(caption, kFormSize, kFormSize);
        planetForm->rootFlag = true;
        planetForm->setEvents(weak_from_this());
        gblImageWidget = std::make_shared<cwPlanet>();
        planetForm->widgets().add(gblImageWidget, QStringLiteral("planet widget"),
                                  QRectF(0, 0, kWidgetSize, kWidgetSize));
        planetForm->move(float(left), float(top));
        planetForm->show();
        setWindowZordering();

        aboutForm = forms.createForm(caption, 350, 675);
        aboutForm->rootFlag = true;
        gblAboutWidget = std::make_shared<cwAbout>();
        aboutForm->widgets().add(gblAboutWidget, QStringLiteral("about"), QRectF(0, 0, 470, 670));
    });
}

void cfMain::planetForm_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                                  float x, float y)
{
    Q_UNUSED(modifiers);
    if (gblImageWidget && gblImageWidget->Locked()) return;
    if (gblIgnoreMouse == QLatin1String("1")) return;
    if (!(buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton))) {
        mLastX = x;
        mLastY = y;
        return;
    }
    // The grabbed point stays under the pointer: the last position is kept while dragging.
    if (planetForm) planetForm->move(planetForm->left() + x - mLastX, planetForm->top() + y - mLastY);
}

void cfMain::planetForm_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x,
                                float y)
{
    Q_UNUSED(button);
    Q_UNUSED(modifiers);
    Q_UNUSED(x);
    Q_UNUSED(y);
    if (gblImageWidget && gblImageWidget->Locked()) return;
    if (displayHooks().preferencesVisible && displayHooks().preferencesVisible()) return;
    if (!planetForm) return;
    gblMaximiseFormX = singleText(planetForm->left());
    gblMaximiseFormY = singleText(planetForm->top());
    sPutINISetting(gblSettingsSection, QStringLiteral("maximiseFormX"), gblMaximiseFormX,
                   gblSettingsFile);
    sPutINISetting(gblSettingsSection, QStringLiteral("maximiseFormY"), gblMaximiseFormY,
                   gblSettingsFile);
}

void cfMain::planetForm_DblClick()
{
    if (gblDblClickCommand.trimmed().isEmpty()) return;
    QString command = gblDblClickCommand;
    if (command.contains(QLatin1String("%userprofile%")))
        command.replace(QLatin1String("%userprofile%"),
                        platform().environmentVariable(QStringLiteral("USERPROFILE")));
    if (command.contains(QLatin1String("%systemroot%")))
        command.replace(QLatin1String("%systemroot%"),
                        platform().environmentVariable(QStringLiteral("SYSTEMROOT")));
    if (gblShiftPressed) {
        gblShiftPressed = false;
        platform().openWithDesktop(gblOpenFile);
    } else {
        // The whole text is one program path, started as it is and never by a shell.
        platform().startProgram(command, platform().programFolder());
    }
}

void cfMain::planetForm_KeyDown(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    getkeypress(key, modifiers);
}

void getkeypress(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    gblShiftPressed = (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
    if (key == Qt::Key_Shift) gblShiftPressed = true;
    else if (key == Qt::Key_F5 && displayHooks().reload) displayHooks().reload();
}
