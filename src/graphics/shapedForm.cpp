/*
 * Passes a form's place, drawn area, visibility, stacking and taskbar state on to the desktop
 * surface that the chosen desktop layer makes when the form is built. Every call to the surface is
 * guarded, so after unload the form answers with defaults (a zero place, Normal state, not
 * visible, an empty input region) and ignores changes. The form's place and the window's place
 * differ by the drawn area's corner; formPlaceOf and windowPlaceOf convert between them, and
 * setDrawnArea moves the window so the form keeps its place.
 */
#include "graphics/shapedForm.h"

#include "graphics/formGeometry.h"
#include "graphics/surface/desktopLayer.h"
#include "graphics/surface/formContent.h"

#include <cmath>

int windowCoordinate(double value)
{
    // Checked first because qBound would turn NaN into the upper limit, 32767, instead of 0.
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 32767.0;
    // A stored left of 40000.4 becomes 32767; -2.5 rounds away from zero to -3.
    return int(std::lround(qBound(-kLimit, value, kLimit)));
}

// mContent must exist before mSurface is made around it; this relies on mContent being declared
// before mSurface. The drawn area starts as the whole form.
ShapedForm::ShapedForm(const QString& caption, int width, int height)
    : mWidgets(this), mContent(std::make_unique<FormContent>(*this)),
      mSurface(createDesktopSurface(*mContent, caption, QSize(width, height))), mWidth(width),
      mHeight(height), mArea(0, 0, width, height)
{
}

ShapedForm::~ShapedForm()
{
    // Widgets go first, then the surface, while mContent still exists for it.
    unload();
}

QPoint ShapedForm::place() const
{
    return mSurface ? formPlaceOf(mSurface->place(), mArea) : QPoint();
}

void ShapedForm::setPlace(QPoint place)
{
    if (mSurface) mSurface->setPlace(windowPlaceOf(place, mArea));
}

float ShapedForm::left() const
{
    return float(place().x());
}

void ShapedForm::setLeft(float left)
{
    // The current top is read back from the surface, so only the left changes.
    setPlace(QPoint(windowCoordinate(left), place().y()));
}

float ShapedForm::top() const
{
    return float(place().y());
}

void ShapedForm::setTop(float top)
{
    setPlace(QPoint(place().x(), windowCoordinate(top)));
}

void ShapedForm::setDrawnArea(const QRectF& drawn)
{
    const QRect area = ::windowArea(drawn);
    // An unchanged area sends no geometry change to the desktop.
    if (area == mArea) return;
    // The form stays where it is: the window moves by as much as its corner in the form does.
    const QPoint formPlace = place();
    mArea = area;
    if (mSurface) mSurface->setGeometry(QRect(windowPlaceOf(formPlace, area), area.size()));
}

void ShapedForm::whenPlaced(std::function<void()> placed)
{
    if (mSurface) mSurface->whenPlaced(std::move(placed));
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
    setPlace(QPoint(windowCoordinate(left), windowCoordinate(top)));
}

void ShapedForm::show()
{
    if (mSurface) mSurface->show();
}

void ShapedForm::showAndRepaint()
{
    if (!mSurface) return;
    mSurface->show();
    // The repaint is asked after show, so the shown window gets a frame painted from the current
    // content.
    mSurface->requestRepaint();
}

void ShapedForm::hide()
{
    if (mSurface) mSurface->hide();
}

void ShapedForm::unload()
{
    // Widgets are removed while the surface still exists; the surface is then destroyed, and every
    // later call falls to the guards.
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
