/*
 * Forwards a form's placement, visibility, taskbar and stacking calls to its window. Every call
 * checks mWindow first, because it is a QPointer that is null after Unload or once the window is
 * gone. Width and Height return the size given at construction and are not read back from the
 * window. Unload removes the widgets before it hands the window to release.
 */
#include "graphics/cWidgetForm.h"

#include "graphics/formWindow.h"

// Widgets in the form's own list take the form's coordinates as theirs.
cWidgetForm::cWidgetForm(const QString& caption, int width, int height)
    : mWindow(new FormWindow(this, caption, width, height)), mWidgets(this), mWidth(width),
      mHeight(height)
{
}

cWidgetForm::~cWidgetForm()
{
    Unload();
}

float cWidgetForm::Left() const
{
    return mWindow ? float(mWindow->x()) : 0.0f;
}

void cWidgetForm::setLeft(float left)
{
    // Places are rounded to whole pixels, so 10.5 becomes 11.
    if (mWindow) mWindow->move(qRound(left), mWindow->y());
}

float cWidgetForm::Top() const
{
    return mWindow ? float(mWindow->y()) : 0.0f;
}

void cWidgetForm::setTop(float top)
{
    if (mWindow) mWindow->move(mWindow->x(), qRound(top));
}

quintptr cWidgetForm::hWnd() const
{
    return mWindow ? quintptr(mWindow->winId()) : 0;
}

void cWidgetForm::setTaskbar(bool shown)
{
    mTaskbar = shown;
    if (mWindow) mWindow->setTaskbarButton(shown);
}

int cWidgetForm::WindowState() const
{
    return mWindow && mWindow->isMinimized() ? 1 : 0;
}

void cWidgetForm::setWindowState(int state)
{
    if (!mWindow) return;
    // Any state other than 1 only restores a minimised window, so 0 on a normal window does
    // nothing.
    if (state == 1) mWindow->showMinimized();
    else if (mWindow->isMinimized()) mWindow->showNormal();
}

void cWidgetForm::Move(float left, float top)
{
    if (mWindow) mWindow->move(qRound(left), qRound(top));
}

void cWidgetForm::Show()
{
    if (mWindow) mWindow->show();
}

void cWidgetForm::ShowAndRepaint()
{
    if (!mWindow) return;
    mWindow->show();
    // The update asks for a paint once the window is shown.
    mWindow->update();
}

void cWidgetForm::Hide()
{
    if (mWindow) mWindow->hide();
}

void cWidgetForm::Unload()
{
    // The widgets detach while the window still exists. A second Unload finds an empty list and a
    // null window, so it does nothing.
    mWidgets.RemoveAll();
    if (mWindow) mWindow->release();
    mWindow = nullptr;
}

bool cWidgetForm::IsVisible() const
{
    return mWindow && mWindow->isVisible();
}

void cWidgetForm::setZOrder(int level)
{
    if (mWindow) mWindow->setStacking(level);
}

void cWidgetForm::requestRepaint()
{
    if (mWindow) mWindow->update();
}

QWidget* cWidgetForm::window() const
{
    return mWindow;
}

QRegion cWidgetForm::inputRegion() const
{
    // With no window there is an empty region, so the pointer is let in nowhere.
    return mWindow ? mWindow->inputRegion() : QRegion();
}
