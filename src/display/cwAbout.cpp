#include "display/cwAbout.h"

#include "app/errorReport.h"
#include "app/globals.h"
#include "display/cfMain.h"
#include "graphics/cCairo.h"
#include "graphics/cCairoContext.h"
#include "graphics/cWidgetForm.h"

namespace {

ErrorSite site(const char* routine)
{
    return {routine, "cwAbout", UnitKind::ClassModule};
}

constexpr double kFadeStep = 0.05;

// The About window, without creating a main window for a tick that outlived it.
cWidgetForm* aboutWindow()
{
    cfMain* main = gblMainWindow.peek();
    return main ? main->aboutForm.get() : nullptr;
}
// The version line sits at the bottom right of the visible part of its box.
constexpr double kVersionMargin = 10.0;

} // namespace

cwAbout::cwAbout()
    : W(std::make_unique<cWidgetBase>()), tmrFadeIn(New_c().Timer(20, false)),
      tmrFadeOut(New_c().Timer(20, false))
{
    W->setEvents(this);
    tmrFadeIn->Timer = [this] { tmrFadeIn_Timer(); };
    tmrFadeOut->Timer = [this] { tmrFadeOut_Timer(); };
}

void cwAbout::setOpacity(double opacity)
{
    if (opacity != mOpacity) mOpacity = opacity;
}

void cwAbout::setShow(bool show)
{
    attempt(site("show"), [&] {
        mShow = show;
        if (show) tmrFadeIn->setEnabled(true);
    });
}

void cwAbout::W_MouseDown(int button, int shift, float x, float y)
{
    Q_UNUSED(button);
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    attempt(site("W_MouseDown"), [&] { tmrFadeOut->setEnabled(true); });
}

void cwAbout::tmrFadeIn_Timer()
{
    attempt(site("tmrFadeIn_Timer"), [&] {
        if (cWidgetForm* form = aboutWindow()) form->ShowAndRepaint();
        setOpacity(mOpacity + kFadeStep);
        if (mOpacity >= 1.0) {
            mOpacity = 1.0;
            tmrFadeIn->setEnabled(false);
        } else {
            W->Refresh();
        }
    });
}

void cwAbout::tmrFadeOut_Timer()
{
    attempt(site("tmrFadeOut_Timer"), [&] {
        setOpacity(mOpacity - kFadeStep);
        if (mOpacity >= 0.0) {
            W->Refresh();
        } else {
            mOpacity = 0.0;
            tmrFadeOut->setEnabled(false);
            if (cWidgetForm* form = aboutWindow()) form->Hide();
        }
    });
}

void cwAbout::W_Paint(cCairoContext& cc, float xAbs, float yAbs, float dxAligned,
                      float dyAligned)
{
    Q_UNUSED(xAbs);
    Q_UNUSED(yAbs);
    attempt(site("W_Paint"), [&] { Draw(cc, dxAligned, dyAligned, mOpacity); });
}

QString cwAbout::versionLine()
{
    return QString(124, QLatin1Char(' ')) + QStringLiteral("version %1.%2.%3")
                                                .arg(ZAVOZI_VERSION_MAJOR)
                                                .arg(ZAVOZI_VERSION_MINOR)
                                                .arg(ZAVOZI_VERSION_PATCH);
}

void cwAbout::Draw(cCairoContext& cc, float dxAligned, float dyAligned, double opacity)
{
    attempt(site("Draw"), [&] {
        cc.RenderSurfaceContent(QStringLiteral("about"), mPictureLeft, mPictureTop, 0, 0, 1,
                                opacity);
        W->FontBold = true;
        W->FontName = gblPrefsFont;
        W->FontItalic = false;
        W->FontSize = 8.0f;
        W->SelectFontSettingsInto(cc);

        // The box reaches past the window's right edge; the line is set flush right against the
        // part of the box that shows, so the leading blanks never push it out of sight.
        const cWidgetForm* form = W->form();
        const double boxWidth = double(dxAligned) + 350.0;
        const double visible = form ? qMin(boxWidth, double(form->Width())) : boxWidth;
        cc.DrawText(0, 0, visible - kVersionMargin, double(dyAligned) - 390.0,
                    versionLine().trimmed(), true, 2, 2, opacity);
    });
}

void aboutClickEvent()
{
    attempt({"aboutClickEvent", "modMain"}, [] {
        cWidgetForm* form = gblMainWindow.get().aboutForm.get();
        if (!form || !gblAboutWidget) return;
        form->setTop(float(gblScreenHeightPixels) / 2.0f - float(form->Height()) / 2.0f);
        form->setLeft(float(gblScreenWidthPixels) / 2.0f - float(form->Width()) / 2.0f);
        form->Show();
        form->ShowAndRepaint();
        gblAboutWidget->setShow(true);
        gblAboutWidget->Widget().Refresh();
        if (form->WindowState() == 1) form->setWindowState(0);
    });
}
