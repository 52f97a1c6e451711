#include "display/cfMain.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "core/numberText.h"
#include "display/cwAbout.h"
#include "display/cwPlanet.h"
#include "display/displayHooks.h"
#include "display/mainWindow.h"
#include "graphics/graphicsRoot.h"
#include "platform/execLine.h"
#include "platform/platform.h"
#include "settings/settingsFile.h"

namespace {

constexpr ErrorUnit kUnit{"cfMain", UnitKind::ClassModule};

} // namespace

void cfMain::InitAndShowAsFreeForm(qint32 left, qint32 top, const QString& caption)
{
    attempt(kUnit.site("InitAndShowAsFreeForm"), [&] {
        FormList& forms = Cairo().forms();
        planetForm = forms.createForm(caption, kFormSize, kFormSize);
        planetForm->rootFlag = true;
        planetForm->setEvents(weak_from_this());
        gblImageWidget = std::make_shared<cwPlanet>();
        planetForm->widgets().add(gblImageWidget, QStringLiteral("planet widget"),
                                  QRectF(0, 0, kWidgetSize, kWidgetSize));
        gblImageWidget->fitWindow();
        planetForm->move(float(left), float(top));
        planetForm->show();
        setWindowZordering();

        aboutForm = forms.createForm(caption, 350, 675);
        aboutForm->rootFlag = true;
        gblAboutWidget = std::make_shared<cwAbout>();
        aboutForm->widgets().add(gblAboutWidget, QStringLiteral("about"), QRectF(0, 0, 470, 670));
        gblAboutWidget->fitWindow();
    });
}

void cfMain::planetForm_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                                  float x, float y, QPointF screen)
{
    Q_UNUSED(modifiers);
    if (gblImageWidget && gblImageWidget->Locked()) return;
    if (gblIgnoreMouse == QLatin1String("1")) return;
    if (!(buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton))) {
        mLastX = x;
        mLastY = y;
        return;
    }
    // The grabbed point stays under the pointer. The pointer's place on the screen is used, not
    // its place in the window: moves that arrive in a burst were all measured against where the
    // window stood before the first of them was handled.
    if (planetForm) planetForm->move(float(screen.x()) - mLastX, float(screen.y()) - mLastY);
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
    // What is stored is where the window manager let the window go, which can differ from the
    // place the drag asked for (kept on the screen, or not moved at all).
    planetForm->whenPlaced([self = weak_from_this()] {
        const std::shared_ptr<cfMain> alive = self.lock();
        if (!alive || !alive->planetForm) return;
        gblMaximiseFormX = singleText(alive->planetForm->left());
        gblMaximiseFormY = singleText(alive->planetForm->top());
        sPutINISettings(gblSettingsSection,
                        {{QStringLiteral("maximiseFormX"), gblMaximiseFormX},
                         {QStringLiteral("maximiseFormY"), gblMaximiseFormY}},
                        gblSettingsFile);
    });
}

namespace {

// A value read at the settings file's length limit may have lost its end, and what is left can
// name another program or file: it is neither run nor opened.
bool cutShort(const QString& value, const char* key, const char* what)
{
    if (value.size() < kMaxSettingLength) return false;
    platform().inform(
        QStringLiteral("The setting %1 is %2 characters long, the most a setting can hold, "
                       "so it may have been cut short. Nothing was %3.")
            .arg(QString::fromLatin1(key))
            .arg(kMaxSettingLength)
            .arg(QString::fromLatin1(what)),
        kProgramTitle, MessageIcon::Warning);
    return true;
}

// The folders a command may name, filled in after the text is split so that a folder with blanks
// or quotes in its name stays inside its one argument.
QString withFolders(QString word)
{
    if (word.contains(QLatin1String("%userprofile%"))) {
        QString profile = platform().environmentVariable(QStringLiteral("USERPROFILE"));
        if (profile.isEmpty()) profile = platform().environmentVariable(QStringLiteral("HOME"));
        word.replace(QLatin1String("%userprofile%"), profile);
    }
    if (word.contains(QLatin1String("%systemroot%")))
        word.replace(QLatin1String("%systemroot%"),
                     platform().environmentVariable(QStringLiteral("SYSTEMROOT")));
    return word;
}

void reportNotStarted(const QString& command)
{
    platform().inform(
        QStringLiteral("The double-click command could not be started:\n%1").arg(command),
        kProgramTitle, MessageIcon::Warning);
}

// The command is a program and its arguments, split as a desktop entry's Exec line and started
// directly; a shell never sees it.
void runDoubleClickCommand(const QString& command)
{
    const std::optional<QStringList> words = splitExecLine(command);
    if (!words || words->isEmpty()) {
        reportNotStarted(command);
        return;
    }
    QStringList arguments;
    for (const QString& word : *words) arguments.append(withFolders(word));
    const QString program = arguments.takeFirst();
    if (!platform().startProgram(program, arguments, platform().programFolder()))
        reportNotStarted(command);
}

} // namespace

void cfMain::planetForm_DblClick()
{
    // "Switch off my functions" switches the double-click off, as its caption says.
    if (gblGaugeFunctions != QLatin1String("1")) return;
    if (gblDblClickCommand.trimmed().isEmpty()) return;
    if (gblShiftPressed) {
        gblShiftPressed = false;
        if (!cutShort(gblOpenFile, "openFile", "opened")) platform().openWithDesktop(gblOpenFile);
    } else if (!cutShort(gblDblClickCommand, "dblClickCommand", "run")) {
        runDoubleClickCommand(gblDblClickCommand);
    }
}

void cfMain::planetForm_KeyDown(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    getkeypress(key, modifiers);
    // The keyboard's way to the menu a right click opens, as every desktop program offers it.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    const bool menuKey = (key == Qt::Key_Menu && held == Qt::NoModifier) ||
                         (key == Qt::Key_F10 && held == Qt::ShiftModifier);
    if (!menuKey || !planetForm || !gblImageWidget || !displayHooks().popUpMenuAt) return;
    // Opened over the middle of the picture, where the pointer's menu would open on it.
    const QPointF centre =
        QPointF(planetForm->left(), planetForm->top()) + gblImageWidget->pictureCentre();
    displayHooks().popUpMenuAt(centre.toPoint());
}

void getkeypress(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    gblShiftPressed =
        (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
    if (key == Qt::Key_Shift) gblShiftPressed = true;
    else if (key == Qt::Key_F5 && displayHooks().reload) displayHooks().reload();
}
