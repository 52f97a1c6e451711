/*
 * The graphics layer's factory and root: one cConstructor, made on the first call, holds the one
 * cCairo. Forms are made as cWidgetForm from only the caption and size, and the message loop is
 * Qt's own.
 */
#include "graphics/cCairo.h"

#include "graphics/cWidgetForm.h"

#include <QApplication>
#include <QScreen>

std::unique_ptr<cWidgetForm> cFormList::CreateForm(int style, const QString& caption,
                                                   bool visibleFlag, int width, int height,
                                                   int parent)
{
    Q_UNUSED(style);
    Q_UNUSED(visibleFlag);
    Q_UNUSED(parent);
    return std::make_unique<cWidgetForm>(caption, width, height);
}

void cFormList::RunLoop(int flags, bool waitForEnd)
{
    Q_UNUSED(flags);
    Q_UNUSED(waitForEnd);
    // The depth is above zero while exec runs, which is what LoopState reports, and it counts
    // nested calls.
    ++mLoopDepth;
    QApplication::exec();
    --mLoopDepth;
}

QPointF cDisplays::Item(int index) const
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Index 1 is the first screen; an index out of range falls back to the primary screen, and
    // with no screen at all the result is (0, 0).
    QScreen* screen = index >= 1 && index <= screens.size() ? screens.at(index - 1)
                                                            : QGuiApplication::primaryScreen();
    return screen ? QPointF(screen->geometry().topLeft()) : QPointF();
}

std::unique_ptr<cTimer> cConstructor::Timer(int intervalMs, bool enabled)
{
    return std::make_unique<cTimer>(intervalMs, enabled);
}

cConstructor& New_c()
{
    static cConstructor constructor;
    return constructor;
}

cCairo& Cairo()
{
    return New_c().Cairo();
}
