/*
 * Gives access to the library's forms, event loop, screens and timers through one factory. The
 * factory is built on first use, and Cairo reaches the root it holds.
 */
#include "graphics/graphicsRoot.h"

#include "graphics/shapedForm.h"

#include <QApplication>
#include <QScreen>

std::unique_ptr<ShapedForm> FormList::createForm(const QString& caption, int width, int height)
{
    return std::make_unique<ShapedForm>(caption, width, height);
}

void FormList::runLoop()
{
    // mLoopDepth counts nested loops: it is raised before exec blocks and lowered once exec
    // returns.
    ++mLoopDepth;
    QApplication::exec();
    --mLoopDepth;
}

QPointF DisplayList::topLeftOf(int number) const
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Screen numbers start at 1, so 2 picks the second screen. Zero or an out-of-range number
    // falls back to the primary screen, and with no screen at all the result is (0,0).
    QScreen* screen = number >= 1 && number <= screens.size() ? screens.at(number - 1)
                                                              : QGuiApplication::primaryScreen();
    return screen ? QPointF(screen->geometry().topLeft()) : QPointF();
}

std::unique_ptr<IntervalTimer> GraphicsFactory::newTimer(int intervalMs, bool enabled)
{
    return std::make_unique<IntervalTimer>(intervalMs, enabled);
}

GraphicsFactory& New_c()
{
    static GraphicsFactory factory;
    return factory;
}

GraphicsRoot& Cairo()
{
    return New_c().Cairo();
}
