#include "app/programIdentity.h"

#include <QApplication>

QIcon programIcon()
{
    QIcon bundled;
    for (const int size : {16, 22, 24, 32, 48, 64, 128})
        bundled.addFile(QStringLiteral(":/zavozi/icons/%1.png").arg(size), QSize(size, size));
    return QIcon::fromTheme(QStringLiteral(ZAVOZI_APP_ID), bundled);
}

void setProgramIdentity()
{
    // The class of every window (WM_CLASS) is this name, which the menu entry's StartupWMClass
    // names.
    QApplication::setApplicationName(QStringLiteral("Zavozi"));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZAVOZI_APP_ID));
}

void setProgramIcon()
{
    if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(programIcon());
}
