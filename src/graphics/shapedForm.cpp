#include "graphics/shapedForm.h"

#include "graphics/formWindow.h"
#include "graphics/layerSurface.h"
#include "graphics/waylandClient.h"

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
    if (WaylandClient* client = waylandClient()) {
        mLayer = std::make_unique<LayerSurface>(*client, mWindow.data(), QSize(width, height));
        mWindow->showThrough(mLayer.get());
    }
}

ShapedForm::~ShapedForm()
{
    unload();
}

float ShapedForm::left() const
{
    if (mLayer) return float(mLayer->place().x());
    return mWindow ? float(mWindow->x()) : 0.0f;
}

void ShapedForm::setLeft(float left)
{
    if (mLayer) mLayer->setPlace(QPoint(windowCoordinate(left), mLayer->place().y()));
    else if (mWindow) mWindow->move(windowCoordinate(left), mWindow->y());
}

float ShapedForm::top() const
{
    if (mLayer) return float(mLayer->place().y());
    return mWindow ? float(mWindow->y()) : 0.0f;
}

void ShapedForm::setTop(float top)
{
    if (mLayer) mLayer->setPlace(QPoint(mLayer->place().x(), windowCoordinate(top)));
    else if (mWindow) mWindow->move(mWindow->x(), windowCoordinate(top));
}

quintptr ShapedForm::nativeHandle() const
{
    return mWindow ? quintptr(mWindow->winId()) : 0;
}

void ShapedForm::setTaskbar(bool shown)
{
    mTaskbar = shown;
    // A layer surface is part of the desktop: no task bar lists it.
    if (mWindow && !mLayer) mWindow->setTaskbarButton(shown);
}

WindowState ShapedForm::windowState() const
{
    if (mLayer) return WindowState::Normal;
    return mWindow && mWindow->isMinimized() ? WindowState::Minimised : WindowState::Normal;
}

void ShapedForm::setWindowState(WindowState state)
{
    // A layer surface cannot be minimised: it is shown or hidden.
    if (!mWindow || mLayer) return;
    if (state == WindowState::Minimised) mWindow->showMinimized();
    else if (mWindow->isMinimized()) mWindow->showNormal();
}

void ShapedForm::move(float left, float top)
{
    if (mLayer) mLayer->setPlace(QPoint(windowCoordinate(left), windowCoordinate(top)));
    else if (mWindow) mWindow->move(windowCoordinate(left), windowCoordinate(top));
}

void ShapedForm::show()
{
    if (mLayer) mLayer->show();
    else if (mWindow) mWindow->show();
}

void ShapedForm::showAndRepaint()
{
    if (mLayer) {
        mLayer->show();
        mLayer->requestRepaint();
        return;
    }
    if (!mWindow) return;
    mWindow->show();
    mWindow->update();
}

void ShapedForm::hide()
{
    if (mLayer) mLayer->hide();
    else if (mWindow) mWindow->hide();
}

void ShapedForm::unload()
{
    mWidgets.removeAll();
    mLayer.reset();
    if (mWindow) mWindow->release();
    mWindow = nullptr;
}

bool ShapedForm::isVisible() const
{
    if (mLayer) return mLayer->isVisible();
    return mWindow && mWindow->isVisible();
}

void ShapedForm::setStacking(Stacking stacking)
{
    if (mLayer) mLayer->setStacking(stacking);
    else if (mWindow) mWindow->setStacking(stacking);
}

void ShapedForm::requestRepaint()
{
    if (mLayer) mLayer->requestRepaint();
    else if (mWindow) mWindow->update();
}

QWidget* ShapedForm::window() const
{
    return mWindow;
}

QRegion ShapedForm::inputRegion() const
{
    if (mLayer) return mLayer->inputRegion();
    return mWindow ? mWindow->inputRegion() : QRegion();
}
