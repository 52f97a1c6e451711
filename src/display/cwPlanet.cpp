/*
 * Draws the planet picture scaled by the zoom at the chosen opacity, and fits the form's drawn
 * area to the picture's square whenever the zoom changes. Ctrl with the wheel changes the zoom
 * through the zoom helpers and stores the new size as a percentage in gblGaugeSize, with the file
 * write following soon after. A right press asks the display hooks for the menu. Hiding sets the
 * opacity to zero, and showing restores it from the stored opacity percentage. The free functions
 * load both pictures into the shared picture cache and keep the planet picture ready in the cache
 * folder.
 */
#include "display/cwPlanet.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "core/numberText.h"
#include "display/displayHooks.h"
#include "display/zoom.h"
#include "graphics/graphicsRoot.h"
#include "graphics/paintContext.h"
#include "graphics/shapedForm.h"
#include "platform/platform.h"
#include "settings/settingsFile.h"

namespace {

constexpr ErrorUnit kUnit{"cwPlanet", UnitKind::ClassModule};
const QString kPlanetPicture = QStringLiteral("planet");

} // namespace

cwPlanet::cwPlanet() : W(std::make_unique<WidgetSurface>())
{
    W->setEvents(this);
}

void cwPlanet::setZoom(double zoom)
{
    // Compared before clamping: writing 1.5 at 1.2 still repaints.
    if (zoom == mZoom) return;
    // fitWindow reads mZoom, so it must run after this assignment and before the repaint.
    mZoom = clampedZoom(zoom);
    fitWindow();
    W->refresh();
}

void cwPlanet::setZoomDirection(const QString& direction)
{
    // The direction is free text: W_MouseWheel treats only exactly "up" one way and any other
    // text, empty included, the other way.
    if (direction == mZoomDirection) return;
    mZoomDirection = direction;
    W->refresh();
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
    // The stored opacity can be a number too large to hold.
    attempt(kUnit.site("Hidden"), [&] {
        // An unchanged value returns before the opacity is touched, so an opacity set in between
        // is kept.
        if (hidden == mHidden) return;
        mHidden = hidden;
        // The stored opacity is a percentage: "75" gives 0.75. Text with no number at its start
        // gives 0, leaving the picture invisible even though it is not hidden.
        setOpacity(hidden ? 0.0 : fVal(gblOpacity) / 100.0);
        W->refresh();
    });
}

QPointF cwPlanet::pictureCentre() const
{
    return pictureArea().center();
}

QRectF cwPlanet::pictureArea() const
{
    // Design units scale by the zoom. At zoom 0.5 the square is 285 wide with its corner at (7.5,
    // 13.5), so its centre is (150, 156).
    return {mImageLeft * mZoom, mImageTop * mZoom, kDesignSize * mZoom, kDesignSize * mZoom};
}

void cwPlanet::fitWindow()
{
    // The square is shifted by the widget's place in the form; without a form nothing is fitted.
    if (ShapedForm* form = W->form())
        form->setDrawnArea(pictureArea().translated(W->rectInForm().topLeft()));
}

void cwPlanet::W_MouseWheel(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int rotation,
                            int lineOffset, float xAbs, float yAbs)
{
    Q_UNUSED(rotation);
    Q_UNUSED(xAbs);
    Q_UNUSED(yAbs);
    if (gblIgnoreMouse == QLatin1String("1")) return;
    if (!ctrlWheelAlone(buttons, modifiers)) return;
    // The third argument is true only when the direction text is exactly "up".
    setZoom(zoomAfterWheel(mZoom, lineOffset, mZoomDirection == QLatin1String("up")));
    // The size the widget now shows is the setting at once; the file gets it when the wheel rests
    // (or sooner, when anything reads or writes the settings or the program ends), so a turn of
    // many notches writes the file once.
    gblGaugeSize = doubleText(gblImageWidget ? gblImageWidget->Zoom() * 100 : mZoom * 100);
    sPutINISettingSoon(gblSettingsSection, QStringLiteral("gaugeSize"), gblGaugeSize,
                       gblSettingsFile);
}

void cwPlanet::W_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x,
                           float y)
{
    Q_UNUSED(modifiers);
    Q_UNUSED(x);
    Q_UNUSED(y);
    // A right press does nothing when no menu hook is set, and other buttons are ignored.
    if (button == Qt::RightButton && displayHooks().popUpMenu) displayHooks().popUpMenu();
}

void cwPlanet::W_Paint(PaintContext& cc, float xAbs, float yAbs, float dxAligned, float dyAligned)
{
    Q_UNUSED(xAbs);
    Q_UNUSED(yAbs);
    Q_UNUSED(dxAligned);
    Q_UNUSED(dyAligned);
    Draw(cc, mOpacity);
}

void cwPlanet::Draw(PaintContext& cc, double opacity)
{
    // The scale covers the whole draw, so a corner and size given in design units land where
    // pictureArea puts them.
    cc.scale(mZoom, mZoom);
    cc.drawPicture(kPlanetPicture, mImageLeft, mImageTop, kDesignSize, kDesignSize, true, opacity);
}

void addImagesToImageList()
{
    attempt(kUnit.site("addImagesToImageList"), [] {
        const QString folder = platform().programFolder();
        PictureCache& pictures = Cairo().pictures();
        const QString cache = platform().cacheFolder();
        // With no cache folder the ready folder is empty. Otherwise it is a folder under the cache
        // named by the widget folder name without its first character.
        pictures.setReadyFolder(
            cache.isEmpty() ? QString() : cache + QLatin1Char('/') + gblWidgetFolderName.mid(1));
        // The About picture shows only on request: it is decoded then, not at start-up.
        const struct {
            const char* key;
            const char* file;
            PictureCache::Decode decode;
        } pictureFiles[] = {{"about", "about.png", PictureCache::Decode::WhenFirstDrawn},
                            {"planet", "Zavozi.png", PictureCache::Decode::Now}};
        for (const auto& [key, file, decode] : pictureFiles) {
            const PictureCache::AddResult result = pictures.add(
                QString::fromLatin1(key),
                folder + QStringLiteral("\\Resources\\images\\") + QString::fromLatin1(file),
                decode);
            // A missing file and an undecodable file raise different errors; after a failure,
            // attempt takes over and no later picture in the list is added.
            if (result == PictureCache::AddResult::Missing) throw RuntimeError(Err::FileNotFound);
            if (result == PictureCache::AddResult::Undecodable)
                throw RuntimeError(Err::InvalidPropertyValue);
        }
    });
}

void keepPlanetPictureReady()
{
    // Uses the same key the planet picture was added under.
    Cairo().pictures().keepReady(kPlanetPicture);
}
