#include "display/cwPlanet.h"

#include "app/errorReport.h"
#include "app/globals.h"
#include "app/numberText.h"
#include "graphics/cCairo.h"
#include "graphics/cCairoContext.h"
#include "menu/menuForm.h"
#include "platform/Platform.h"
#include "settings/settingsFile.h"

namespace {
constexpr const char* kUnit = "cwPlanet";
ErrorSite site(const char* routine)
{
    return {routine, kUnit, UnitKind::ClassModule};
}
} // namespace

cwPlanet::cwPlanet() : W(std::make_unique<cWidgetBase>())
{
    W->setEvents(this);
}

void cwPlanet::setZoom(double zoom)
{
    attempt(site("Zoom"), [&] {
        // Compared before clamping: writing 1.5 at 1.2 still repaints.
        if (zoom == mZoom) return;
        mZoom = zoom > kMaxZoom ? kMaxZoom : zoom < kMinZoom ? kMinZoom : zoom;
        W->Refresh();
    });
}

void cwPlanet::setZoomDirection(const QString& direction)
{
    if (direction == mZoomDirection) return;
    mZoomDirection = direction;
    W->Refresh();
}

void cwPlanet::setOpacity(double opacity)
{
    if (opacity != mOpacity) mOpacity = opacity;
}

void cwPlanet::setLocked(bool locked)
{
    if (locked != mLocked) mLocked = locked;
}

void cwPlanet::setHidden(bool hidden)
{
    attempt(site("Hidden"), [&] {
        if (hidden == mHidden) return;
        mHidden = hidden;
        setOpacity(hidden ? 0.0 : fVal(gblOpacity) / 100.0);
        W->Refresh();
    });
}

void cwPlanet::W_MouseWheel(int mouseKeys, int rotation, int lineOffset, float xAbs, float yAbs)
{
    Q_UNUSED(rotation);
    Q_UNUSED(xAbs);
    Q_UNUSED(yAbs);
    attempt(site("W_MouseWheel"), [&] {
        if (gblIgnoreMouse == QLatin1String("1")) return;
        if (mouseKeys != 8) return; // Ctrl alone: no button, no Shift
        if (mZoomDirection == QLatin1String("up")) setZoom(mZoom - lineOffset * 0.02);
        else setZoom(mZoom + lineOffset * 0.02);
        gblGaugeSize = doubleText(gblImageWidget ? gblImageWidget->Zoom() * 100 : mZoom * 100);
        sPutINISetting(gblSettingsSection, QStringLiteral("gaugeSize"), gblGaugeSize,
                       gblSettingsFile);
    });
}

void cwPlanet::W_MouseDown(int button, int shift, float x, float y)
{
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    attempt(site("W_MouseDown"), [&] {
        if (button == 2) popUpMainMenu();
    });
}

void cwPlanet::W_Paint(cCairoContext& cc, float xAbs, float yAbs, float dxAligned,
                       float dyAligned)
{
    Q_UNUSED(xAbs);
    Q_UNUSED(yAbs);
    Q_UNUSED(dxAligned);
    Q_UNUSED(dyAligned);
    attempt(site("W_Paint"), [&] { Draw(cc, mOpacity); });
}

void cwPlanet::Draw(cCairoContext& cc, double opacity)
{
    attempt(site("Draw"), [&] {
        cc.ScaleDrawings(mZoom, mZoom);
        cc.RenderSurfaceContent(QStringLiteral("planet"), mImageLeft, mImageTop, kDesignSize,
                                kDesignSize, 1, opacity);
    });
}

void addImagesToImageList()
{
    attempt({"addImagesToImageList", "cwPlanet", UnitKind::ClassModule}, [] {
        const QString folder = platform().programFolder();
        cImageList& images = Cairo().ImageList();
        images.AddImage(QStringLiteral("about"), folder + QStringLiteral("\\Resources\\images\\about.png"));
        images.AddImage(QStringLiteral("planet"), folder + QStringLiteral("\\Resources\\images\\Zavozi.png"));
    });
}
