/*
 * Draws the About picture with a right-aligned version line and fades it in and out with two
 * timers. aboutClickEvent centres the About form on the screen, shows it and sets the show flag,
 * which starts the fade-in timer. Each fade-in tick raises the opacity one step and repaints until
 * it reaches 1. A mouse press starts the fade-out timer, which lowers the opacity each tick and
 * hides the form once the value falls below zero.
 */
#include "display/cwAbout.h"

#include "core/globals.h"
#include "display/cfMain.h"
#include "graphics/graphicsRoot.h"
#include "graphics/paintContext.h"
#include "graphics/shapedForm.h"

namespace {
// Twenty steps take the opacity from 0 to 1, or one more if rounding leaves the sum just under 1;
// either way the value is then clamped.
constexpr double kFadeStep = 0.05;

// The About window, without creating a main window for a tick that outlived it.
ShapedForm* aboutWindow()
{
    cfMain* main = gblMainWindow.peek();
    return main ? main->aboutForm.get() : nullptr;
}
// The version line sits at the bottom right of the visible part of its box.
constexpr double kVersionMargin = 10.0;

} // namespace

cwAbout::cwAbout()
    : W(std::make_unique<WidgetSurface>()), tmrFadeIn(New_c().newTimer(20, false)),
      tmrFadeOut(New_c().newTimer(20, false))
{
    W->setEvents(this);
    // The tick handlers capture this; the timers are held by this object's own members.
    tmrFadeIn->onTick = [this] { tmrFadeIn_Timer(); };
    tmrFadeOut->onTick = [this] { tmrFadeOut_Timer(); };
}

void cwAbout::setOpacity(double opacity)
{
    if (opacity != mOpacity) mOpacity = opacity;
}

void cwAbout::setShow(bool show)
{
    // Setting the flag to false neither stops a running fade-in nor starts a fade-out; only a
    // mouse press fades the overlay out.
    mShow = show;
    if (show) tmrFadeIn->setEnabled(true);
}

void cwAbout::fitWindow()
{
    ShapedForm* form = W->form();
    const QString picture = QStringLiteral("about");
    if (!form || !Cairo().pictures().contains(picture)) return;
    // The area is the picture's own size, placed at its offset within the widget, so the window
    // matches the About picture.
    const QPointF corner = W->rectInForm().topLeft() + QPointF(mPictureLeft, mPictureTop);
    form->setDrawnArea(QRectF(corner, QSizeF(Cairo().pictures().size(picture))));
}

void cwAbout::W_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y)
{
    Q_UNUSED(button);
    Q_UNUSED(modifiers);
    Q_UNUSED(x);
    Q_UNUSED(y);
    tmrFadeOut->setEnabled(true);
}

void cwAbout::tmrFadeIn_Timer()
{
    // Showing on every tick keeps the form visible while the opacity rises; when no main window
    // exists the tick only changes the value.
    if (ShapedForm* form = aboutWindow()) form->showAndRepaint();
    setOpacity(mOpacity + kFadeStep);
    if (mOpacity >= 1.0) {
        mOpacity = 1.0;
        tmrFadeIn->setEnabled(false);
    } else {
        W->refresh();
    }
}

void cwAbout::tmrFadeOut_Timer()
{
    setOpacity(mOpacity - kFadeStep);
    // Zero still counts as drawn, so from 1 the form is hidden only on the tick that takes the
    // value below zero; resetting to 0 gives the next fade-in a clean start.
    if (mOpacity >= 0.0) {
        W->refresh();
    } else {
        mOpacity = 0.0;
        tmrFadeOut->setEnabled(false);
        if (ShapedForm* form = aboutWindow()) form->hide();
    }
}

void cwAbout::W_Paint(PaintContext& cc, float xAbs, float yAbs, float dxAligned, float dyAligned)
{
    Q_UNUSED(xAbs);
    Q_UNUSED(yAbs);
    Draw(cc, dxAligned, dyAligned, mOpacity);
}

QString cwAbout::versionLine()
{
    // The 124 leading blanks are trimmed by Draw, which does its own right alignment.
    return QString(124, QLatin1Char(' ')) + QStringLiteral("version %1.%2.%3")
                                                .arg(ZAVOZI_VERSION_MAJOR)
                                                .arg(ZAVOZI_VERSION_MINOR)
                                                .arg(ZAVOZI_VERSION_PATCH);
}

void cwAbout::Draw(PaintContext& cc, float dxAligned, float dyAligned, double opacity)
{
    cc.drawPicture(QStringLiteral("about"), mPictureLeft, mPictureTop, 0, 0, true, opacity);
    W->fontBold = true;
    W->fontName = gblPrefsFont;
    W->fontItalic = false;
    W->fontSize = 8.0f;
    W->selectFontInto(cc);

    // The box reaches past the window's right edge; the line is set flush right against the
    // part of the box that shows, so the leading blanks never push it out of sight.
    const ShapedForm* form = W->form();
    // The box is the aligned width plus 350, and the line ends ten short of whichever is narrower,
    // box or form. With a form 350 wide and dxAligned 470, the box is 820 and the line ends at
    // 340.
    const double boxWidth = double(dxAligned) + 350.0;
    const double visible = form ? qMin(boxWidth, double(form->width())) : boxWidth;
    cc.drawText(0, 0, visible - kVersionMargin, double(dyAligned) - 390.0, versionLine().trimmed(),
                true, Qt::AlignRight | Qt::AlignBottom, opacity);
}

void aboutClickEvent()
{
    // get() creates the main window if none exists yet; if its About form or the About widget is
    // still missing, nothing opens.
    ShapedForm* form = gblMainWindow.get().aboutForm.get();
    if (!form || !gblAboutWidget) return;
    // Centred using the screen size in pixels: a form 350 wide and 675 high on a 1920 by 1080
    // screen goes to left 785, top 202.5.
    form->setTop(float(gblScreenHeightPixels) / 2.0f - float(form->height()) / 2.0f);
    form->setLeft(float(gblScreenWidthPixels) / 2.0f - float(form->width()) / 2.0f);
    form->show();
    form->showAndRepaint();
    gblAboutWidget->setShow(true);
    gblAboutWidget->widget().refresh();
    // A minimised form is restored so that the fade-in can be seen.
    if (form->windowState() == WindowState::Minimised) form->setWindowState(WindowState::Normal);
}
