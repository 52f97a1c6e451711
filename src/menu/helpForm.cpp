#include "menu/helpForm.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "display/twips.h"
#include "graphics/x11/x11Window.h"
#include "menu/commandSound.h"
#include "menu/links.h"
#include "platform/platform.h"
#include "platform/regularFile.h"
#include "platform/systemPath.h"
#include "settings/settingsFile.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>

FormSlot<helpForm> gblHelpForm;

namespace {
constexpr int kPictureWidth = 679;
constexpr int kPictureHeight = 518;
// The help's words are a page of text; anything far longer is not that page.
constexpr qint64 kMostTextBytes = 64 * 1024;

// To a screen reader the help is a window of its own, not a part of some other.
QAccessibleInterface* describeHelpWindow(const QString& className, QObject* object)
{
    if (className != QLatin1String("helpForm") || !object || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

} // namespace

helpForm::helpForm()
{
    setObjectName(QStringLiteral("helpForm"));
    static const bool described = [] {
        QAccessible::installFactory(describeHelpWindow);
        return true;
    }();
    Q_UNUSED(described);
    setWindowTitle(QStringLiteral("Zavozi One-Page Help"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFixedSize(kPictureWidth, kPictureHeight);
    setFocusPolicy(Qt::StrongFocus);

    picHelp = new QLabel(this);
    picHelp->setObjectName(QStringLiteral("picHelp"));
    picHelp->setGeometry(0, 0, kPictureWidth, kPictureHeight);
    picHelp->setScaledContents(true);
    picHelp->setAccessibleName(windowTitle());
    // The help is a picture of text: a screen reader reads the same words, written beside it.
    if (const std::optional<QByteArray> words = readRegularFile(
            nativePath(platform().programFolder() + QStringLiteral("\\resources\\txt\\help.txt")),
            kMostTextBytes))
        picHelp->setAccessibleDescription(QString::fromUtf8(*words).trimmed());
    // The picture takes the focus, so a screen reader reads it as the window opens; the keys it
    // leaves (Escape) come on to the window.
    picHelp->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(picHelp);
    showPictureForScreen();
    picHelp->installEventFilter(this);

    // A blank label over part of the picture; clicks go through it to the picture.
    lblBlank = new QLabel(this);
    lblBlank->setObjectName(QStringLiteral("lblBlank"));
    lblBlank->setGeometry(0, 0, kPictureWidth, 40);
    lblBlank->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void helpForm::showPictureForScreen()
{
    // A screen of twice the density or more gets the picture drawn for it, so the text in it
    // stays sharp; others the picture of the window's own size.
    const bool dense = devicePixelRatioF() > 1.0;
    if (mPictureIsDense == dense && !picHelp->pixmap().isNull()) return;
    const QString file = dense ? QStringLiteral("help@2x.jpg") : QStringLiteral("help.jpg");
    // Only a regular file is read: a FIFO in its place would hold the menu for ever.
    QPixmap pixmap;
    if (const std::optional<QByteArray> bytes = readRegularFile(
            nativePath(platform().programFolder() + QStringLiteral("\\resources\\images\\") + file),
            kMaxContentFileBytes))
        pixmap.loadFromData(*bytes);
    if (pixmap.isNull()) return;
    pixmap.setDevicePixelRatio(qreal(pixmap.width()) / kPictureWidth);
    picHelp->setPixmap(pixmap);
    mPictureIsDense = dense;
}

void helpForm::keyPressEvent(QKeyEvent* event)
{
    // Escape closes it, as it closes a dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void helpForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown on the screen it was moved to, whose density may differ from the last one's.
    showPictureForScreen();
    // A passing help page is no task of its own: no taskbar button.
    x11::setSkipTaskbar(windowHandle(), true);
}

bool helpForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picHelp && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        picHelp_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void helpForm::picHelp_Click()
{
    hide();
    playCommandSound(QStringLiteral("ting.wav"));
}

void mnuHelpSplash_Click()
{
    playCommandSound(QStringLiteral("till.wav"));
    helpForm& help = gblHelpForm.get();
    const double heightTwips = pixelsToTwipsY(help.height());
    const double widthTwips = pixelsToTwipsX(help.width());
    const QRect desktop = platform().desktopArea();
    help.move(desktop.left() + twipsToPixelsX(gblScreenWidthTwips / 2.0 - widthTwips / 2.0),
              desktop.top() + twipsToPixelsY(gblScreenHeightTwips / 2.0 - heightTwips / 2.0));
    help.show();
    if (help.isMinimized()) help.showNormal();
    // Focused, so that Escape reaches it.
    help.activateWindow();
}

void mnuHelpHTM_Click()
{
    const QString folder = platform().programFolder();
    const QString path = folder + QStringLiteral("\\help\\Help.chm");
    // Few Linux desktops have a viewer for compiled help: the same pages, installed beside it,
    // open in the browser instead.
    const QString startPage = folder + QStringLiteral("\\help\\index.html");
    const bool chmViewer =
        platform().hasApplicationFor(QStringLiteral("application/vnd.ms-htmlhelp"));
    QString help;
    if (fFExists(path) && chmViewer) help = path;
    else if (fFExists(startPage)) help = startPage;
    else if (fFExists(path)) help = path;
    if (help.isEmpty()) {
        platform().inform(
            QStringLiteral("The help file - Help.chm - is missing from the help folder."),
            kProgramTitle);
        return;
    }
    openWithDesktopOrSay(help, QStringLiteral("the help"));
}
