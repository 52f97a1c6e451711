#include "graphics/shapedForm.h"

#include "graphics/surface/desktopLayer.h"
#include "graphics/surface/formContent.h"

#include <cmath>

int windowCoordinate(double value)
{
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 32767.0;
    return int(std::lround(qBound(-kLimit, value, kLimit)));
}

ShapedForm::ShapedForm(const QString& caption, int width, int height)
    : mWidgets(this), mContent(std::make_unique<FormContent>(*this)),
      mSurface(createDesktopSurface(*mContent, caption, QSize(width, height))), mWidth(width),
      mHeight(height)
{
}

ShapedForm::~ShapedForm()
{
    unload();
}

float ShapedForm::left() const
{
    return mSurface ? float(mSurface->place().x()) : 0.0f;
}

void ShapedForm::setLeft(float left)
{
    if (mSurface) mSurface->setPlace(QPoint(windowCoordinate(left), mSurface->place().y()));
}

float ShapedForm::top() const
{
    return mSurface ? float(mSurface->place().y()) : 0.0f;
}

void ShapedForm::setTop(float top)
{
    if (mSurface) mSurface->setPlace(QPoint(mSurface->place().x(), windowCoordinate(top)));
}

void ShapedForm::setTaskbar(bool shown)
{
    mTaskbar = shown;
    if (mSurface) mSurface->setTaskbar(shown);
}

WindowState ShapedForm::windowState() const
{
    return mSurface ? mSurface->windowState() : WindowState::Normal;
}

void ShapedForm::setWindowState(WindowState state)
{
    if (mSurface) mSurface->setWindowState(state);
}

void ShapedForm::move(float left, float top)
{
    if (mSurface) mSurface->setPlace(QPoint(windowCoordinate(left), windowCoordinate(top)));
}

void ShapedForm::show()
{
    if (mSurface) mSurface->show();
}

void ShapedForm::showAndRepaint()
{
    if (!mSurface) return;
    mSurface->show();
    mSurface->requestRepaint();
}

void ShapedForm::hide()
{
    if (mSurface) mSurface->hide();
}

void ShapedForm::unload()
{
    mWidgets.removeAll();
    mSurface.reset();
}

bool ShapedForm::isVisible() const
{
    return mSurface && mSurface->isVisible();
}

void ShapedForm::setStacking(Stacking stacking)
{
    if (mSurface) mSurface->setStacking(stacking);
}

void ShapedForm::requestRepaint()
{
    if (mSurface) mSurface->requestRepaint();
}

QWidget* ShapedForm::window() const
{
    return mSurface ? mSurface->window() : nullptr;
}

QRegion ShapedForm::inputRegion() const
{
    return mSurface ? mSurface->inputRegion() : QRegion();
}
