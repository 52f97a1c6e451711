/*
 * Forwards each desktop-surface call to a FormWindow it creates, through a guarded pointer: once
 * that window is destroyed, calls do nothing and queries answer with an empty point or region,
 * hidden, Normal or null. The destructor only releases the window, which drops the content at once
 * and deletes itself later from the event loop.
 */
#include "graphics/x11/x11Surface.h"

#include "graphics/x11/formWindow.h"

X11Surface::X11Surface(FormContent& content, const QString& caption, QSize size)
    : mWindow(new FormWindow(&content, caption, size))
{
}

X11Surface::~X11Surface()
{
    if (mWindow) mWindow->release();
}

QPoint X11Surface::place() const
{
    return mWindow ? mWindow->place() : QPoint();
}

void X11Surface::setPlace(QPoint place)
{
    if (mWindow) mWindow->setPlace(place);
}

void X11Surface::setGeometry(QRect geometry)
{
    if (mWindow) mWindow->setPlaceAndSize(geometry);
}

void X11Surface::whenPlaced(std::function<void()> placed)
{
    if (mWindow) mWindow->whenPlaced(std::move(placed));
}

void X11Surface::show()
{
    if (mWindow) mWindow->show();
}

void X11Surface::hide()
{
    if (mWindow) mWindow->hide();
}

bool X11Surface::isVisible() const
{
    return mWindow && mWindow->isVisible();
}

void X11Surface::requestRepaint()
{
    if (mWindow) mWindow->update();
}

void X11Surface::setStacking(Stacking stacking)
{
    if (mWindow) mWindow->setStacking(stacking);
}

void X11Surface::setTaskbar(bool shown)
{
    if (mWindow) mWindow->setTaskbarButton(shown);
}

WindowState X11Surface::windowState() const
{
    // Minimised is the only state told apart; every other window state reads as Normal.
    return mWindow && mWindow->isMinimized() ? WindowState::Minimised : WindowState::Normal;
}

void X11Surface::setWindowState(WindowState state)
{
    if (!mWindow) return;
    // Asking for Normal only restores a minimised window; a window that is not minimised is left
    // as it is.
    if (state == WindowState::Minimised) mWindow->showMinimized();
    else if (mWindow->isMinimized()) mWindow->showNormal();
}

QRegion X11Surface::inputRegion() const
{
    return mWindow ? mWindow->inputRegion() : QRegion();
}

QWidget* X11Surface::window() const
{
    return mWindow;
}
