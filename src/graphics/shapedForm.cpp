#include "graphics/shapedForm.h"

#include "graphics/formWindow.h"

#include <cmath>

int windowCoordinate(double value)
{
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 32767.0;
    return int(std::lround(qBound(-kLimit, value, kLimit)));
}

ShapedForm::ShapedForm(const QString& caption, int width, int height)
    : mWindow(new FormWindow(this, caption, width, height)), mWidgets(this), mWidth(width),
      mHeight(height)
{
}

ShapedForm::~ShapedForm()
{
    unload();
}

float ShapedForm::left() const
{
    return mWindow ? float(mWindow->x()) : 0.0f;
}

void ShapedForm::setLeft(float left)
{
    if (mWindow) mWindow->move(windowCoordinate(left), mWindow->y());
}

float ShapedForm::top() const
{
    return mWindow ? float(mWindow->y()) : 0.0f;
}

void ShapedForm::setTop(float top)
{
    if (mWindow) mWindow->move(mWindow->x(), windowCoordinate(top));
}

quintptr ShapedForm::nativeHandle() const
{
    return mWindow ? quintptr(mWindow->winId()) : 0;
}

void ShapedForm::setTaskbar(bool shown)
{
    mTaskbar = shown;
    if (mWindow) mWindow->setTaskbarButton(shown);
}

WindowState ShapedForm::windowState() const
{
    return mWindow && mWindow->isMinimized() ? WindowState::Minimised : WindowState::Normal;
}

void ShapedForm::setWindowState(WindowState state)
{
    if (!mWindow) return;
    if (state == WindowState::Minimised) mWindow->showMinimized();
    else if (mWindow->isMinimized()) mWindow->showNormal();
}

void ShapedForm::move(float left, float top)
{
    if (mWindow) mWindow->move(windowCoordinate(left), windowCoordinate(top));
}

void ShapedForm::show()
{
    if (mWindow) mWindow->show();
}

void ShapedForm::showAndRepaint()
{
    if (!mWindow) return;
    mWindow->show();
    mWindow->update();
}

void ShapedForm::hide()
{
    if (mWindow) mWindow->hide();
}

void ShapedForm::unload()
{
    mWidgets.removeAll();
    if (mWindow) mWindow->release();
    mWindow = nullptr;
}

bool ShapedForm::isVisible() const
{
    return mWindow && mWindow->isVisible();
}

void ShapedForm::setStacking(Stacking stacking)
{
    if (mWindow) mWindow->setStacking(stacking);
}

void ShapedForm::requestRepaint()
{
    if (mWindow) mWindow->update();
}

QWidget* ShapedForm::window() const
{
    return mWindow;
}

QRegion ShapedForm::inputRegion() const
{
    return mWindow ? mWindow->inputRegion() : QRegion();
}
