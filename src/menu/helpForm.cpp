#include "menu/helpForm.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "display/twips.h"
#include "menu/commandSound.h"
#include "platform/platform.h"
#include "platform/systemPath.h"
#include "settings/settingsFile.h"

#include <QMouseEvent>
#include <QPixmap>

FormSlot<helpForm> gblHelpForm;

namespace {
constexpr int kPictureWidth = 679;
constexpr int kPictureHeight = 518;

} // namespace

helpForm::helpForm()
{
    setObjectName(QStringLiteral("helpForm"));
    setWindowTitle(QStringLiteral("Zavozi One-Page Help"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFixedSize(kPictureWidth, kPictureHeight);

    picHelp = new QLabel(this);
    picHelp->setObjectName(QStringLiteral("picHelp"));
    picHelp->setGeometry(0, 0, kPictureWidth, kPictureHeight);
    picHelp->setScaledContents(true);
    picHelp->setPixmap(QPixmap(nativePath(platform().programFolder() +
                                          QStringLiteral("\\resources\\images\\help.jpg"))));
    picHelp->installEventFilter(this);

    // A blank label over part of the picture; clicks go through it to the picture.
    lblBlank = new QLabel(this);
    lblBlank->setObjectName(QStringLiteral("lblBlank"));
    lblBlank->setGeometry(0, 0, kPictureWidth, 40);
    lblBlank->setAttribute(Qt::WA_TransparentForMouseEvents);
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
}

void mnuHelpHTM_Click()
{
    const QString folder = platform().programFolder();
    const QString path = folder + QStringLiteral("\\help\\Help.chm");
    if (fFExists(path)) {
        platform().openWithDesktop(path);
    } else {
        platform().inform(
            QStringLiteral("The help file - Help.chm - is missing from the help folder."),
            kProgramTitle);
    }
}
