/*
 * Drives one form as a layer surface. show creates the wl_surface, the optional fractional-scale
 * and viewport objects, and the layer surface on the output chosen for the place; hide, or the
 * compositor closing it, destroys them all. Nothing is drawn before the compositor's first
 * configure. After that, render paints the content into one of at most two shared-memory buffers,
 * derives the pointer input region from the painted shape and commits. Place changes become new
 * margins followed by a sync callback, and mApplied advances as those callbacks return, so pointer
 * positions reported by WaylandClient are mapped to the desktop against the place the compositor
 * actually uses; those pointer and key calls are rebuilt as Qt events for FormContent.
 */
#include "graphics/layershell/layerSurface.h"

#include "graphics/layershell/layerPlacement.h"
#include "graphics/layershell/waylandClient.h"
#include "graphics/surface/formContent.h"

#include "fractional-scale-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
// The layer shell names an argument "namespace", a word C++ keeps for itself.
#define namespace namespace_
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace

#include <wayland-client.h>

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QStyleHints>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Anchoring to the top and left edges makes the margins set later measure the surface's offset
// from the output's top-left corner.
constexpr uint32_t kAnchor = ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT;

uint32_t layerFor(Stacking stacking)
{
    // Below and among other windows both sit on the bottom layer: under the windows, over the
    // wallpaper. Above them is the top layer.
    return stacking == Stacking::Top ? ZWLR_LAYER_SHELL_V1_LAYER_TOP
                                     : ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM;
}

} // namespace

// Static callbacks handed to libwayland; each receives as user data the LayerSurface, or for
// buffers the Buffer, that registered it.
struct LayerSurface::Listeners {
    static LayerSurface* of(void* data) { return static_cast<LayerSurface*>(data); }

    static void configure(void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t,
                          uint32_t)
    {
        LayerSurface* self = of(data);
        // Acked before rendering so that the commit inside render answers this configure; the size
        // arguments are ignored because the surface always asks for mSize.
        zwlr_layer_surface_v1_ack_configure(layer, serial);
        self->mConfigured = true;
        self->render();
    }
    static void closed(void* data, zwlr_layer_surface_v1*)
    {
        // Withdrawn with its output: shown again on an output that is there, if still wanted.
        LayerSurface* self = of(data);
        self->destroy();
        // Re-creation waits for the event loop, outside this callback, and is skipped if hide ran
        // in the meantime, because create checks mWanted again.
        if (self->mWanted) QTimer::singleShot(0, self, [self] { self->create(); });
    }
    static constexpr zwlr_layer_surface_v1_listener layer{configure, closed};

    static void enter(void* data, wl_surface*, wl_output* output)
    {
        LayerSurface* self = of(data);
        // Entered outputs feed scale() while no fractional scale is known; the repaint picks up a
        // changed scale.
        self->mEntered.push_back(output);
        self->requestRepaint();
    }
    static void leave(void* data, wl_surface*, wl_output* output)
    {
        LayerSurface* self = of(data);
        std::erase(self->mEntered, output);
        self->requestRepaint();
    }
    static constexpr wl_surface_listener surface{enter, leave};

    static void preferredScale(void* data, wp_fractional_scale_v1*, uint32_t scale)
    {
        LayerSurface* self = of(data);
        if (scale == self->mPreferredScale) return;
        // Kept in 120ths, so 180 stands for 1.5.
        self->mPreferredScale = scale;
        self->requestRepaint();
    }
    static constexpr wp_fractional_scale_v1_listener fractional{preferredScale};

    static void release(void* data, wl_buffer*)
    {
        auto* buffer = static_cast<Buffer*>(data);
        // The compositor has finished with this buffer, so freeBuffer may reuse it; a render that
        // found both buffers busy is retried now.
        buffer->busy = false;
        LayerSurface* self = buffer->owner;
        if (self->mRenderWhenFree) {
            self->mRenderWhenFree = false;
            self->requestRepaint();
        }
    }
    static constexpr wl_buffer_listener buffer{release};

    static void placed(void* data, wl_callback* callback, uint32_t)
    {
        of(data)->noteApplied(callback);
    }
    static constexpr wl_callback_listener sync{placed};
};

LayerSurface::LayerSurface(WaylandClient& client, FormContent& content, const QString& caption,
                           QSize size)
    : mClient(client), mContent(content), mStandIn(new QWidget(nullptr, Qt::Tool)), mSize(size)
{
    mStandIn->setWindowTitle(caption);
    mStandIn->resize(size);
    // Starts reading the connection's events on the Qt event loop; later calls to serve return
    // early.
    mClient.serve();
    connect(&mClient, &WaylandClient::outputsChanged, this, &LayerSurface::outputsChanged);
}

LayerSurface::~LayerSurface()
{
    destroy();
    // Sends the destroy requests now, since no later flush is certain once this object is gone.
    mClient.flush();
    // From the loop: a watcher may be inside its handler of the window's last frame.
    if (mStandIn) mStandIn->deleteLater();
}

QWidget* LayerSurface::window() const
{
    return mStandIn;
}

void LayerSurface::setPlace(QPoint place)
{
    // An unchanged place does nothing; without a layer, the place is only stored for create to
    // use.
    if (place == mPlace) return;
    mPlace = place;
    if (mLayer) placeOnOutput();
}

void LayerSurface::setGeometry(QRect geometry)
{
    if (geometry.size() != mSize) {
        mSize = geometry.size();
        if (mStandIn) mStandIn->resize(mSize);
        // Takes effect with the next commit, the frame of the new size or the new margins.
        if (mLayer)
            zwlr_layer_surface_v1_set_size(mLayer, uint32_t(mSize.width()),
                                           uint32_t(mSize.height()));
        // A new size needs a new buffer, so a frame is drawn even if the place stays the same.
        requestRepaint();
    }
    // The place is handled after the size, so a move to another output re-creates the surface with
    // the new size already in mSize.
    setPlace(geometry.topLeft());
}

void LayerSurface::setStacking(Stacking stacking)
{
    // Normal and Bottom both map to the bottom layer, so switching between them only records the
    // value and sends no request.
    if (layerFor(stacking) == layerFor(mStacking)) {
        mStacking = stacking;
        return;
    }
    mStacking = stacking;
    if (!mLayer) return;
    zwlr_layer_surface_v1_set_layer(mLayer, layerFor(stacking));
    // The layer change is double-buffered and takes effect only with a commit.
    wl_surface_commit(mSurface);
    mClient.flush();
}

void LayerSurface::show()
{
    // mWanted survives destroy, so closed knows to bring the surface back.
    mWanted = true;
    if (!mLayer) create();
}

void LayerSurface::hide()
{
    mWanted = false;
    destroy();
    mClient.flush();
}

void LayerSurface::requestRepaint()
{
    // Merges all repaint requests made in one turn of the event loop into a single render.
    if (mRepaintQueued) return;
    mRepaintQueued = true;
    QTimer::singleShot(0, this, [this] {
        mRepaintQueued = false;
        render();
    });
}

void LayerSurface::setShape(const QRegion& bufferShape)
{
    // An unchanged shape keeps the input region worked out for it.
    if (mShapeGiven && bufferShape == mShape) return;
    mShapeGiven = true;
    mShape = bufferShape;
    // The input region is converted with the scale in force at paint time; mInputChanged tells
    // render to send it with this frame.
    mInput = surfaceRegion(bufferShape, scale());
    mInputChanged = true;
}

double LayerSurface::scale() const
{
    // E.g. a preferred scale of 180 gives 1.5.
    if (mPreferredScale > 0) return mPreferredScale / 120.0;
    // The largest scale of the outputs the surface is on; before it is on any, its own output's.
    int most = 0;
    for (wl_output* output : mEntered)
        if (const WaylandClient::Output* known = mClient.outputOf(output))
            most = std::max(most, known->scale);
    if (most == 0)
        if (const WaylandClient::Output* known = mClient.outputOf(mOutput)) most = known->scale;
    // The result is never below 1, even when no output is known.
    return std::max(1, most);
}

wl_output* LayerSurface::chooseOutput(QRect* area) const
{
    std::vector<QRect> areas;
    // The areas keep the order of mClient.outputs(), so the index found maps straight back to its
    // wl_output.
    for (const auto& output : mClient.outputs()) areas.push_back(output->area);
    const int index = outputHolding(areas, mPlace);
    // With no outputs the result is null, and the layer-shell protocol then lets the compositor
    // choose the output; the area is left unchanged.
    if (index < 0) return nullptr;
    if (area) *area = areas[size_t(index)];
    return mClient.outputs()[size_t(index)]->output;
}

void LayerSurface::create()
{
    // Does nothing while a layer exists or after hide.
    if (mLayer || !mWanted) return;
    mOutput = chooseOutput(&mOutputArea);
    mSurface = wl_compositor_create_surface(mClient.compositor());
    wl_surface_add_listener(mSurface, &Listeners::surface, this);
    // Fractional scaling is used only together with the viewporter, because a buffer at a
    // fractional size must be mapped back to the logical size through a viewport destination.
    if (mClient.fractionalScale() && mClient.viewporter()) {
        mFractional = wp_fractional_scale_manager_v1_get_fractional_scale(mClient.fractionalScale(),
                                                                          mSurface);
        wp_fractional_scale_v1_add_listener(mFractional, &Listeners::fractional, this);
    }
    if (mClient.viewporter())
        mViewport = wp_viewporter_get_viewport(mClient.viewporter(), mSurface);
    mLayer = zwlr_layer_shell_v1_get_layer_surface(mClient.layerShell(), mSurface, mOutput,
                                                   layerFor(mStacking), "zavozi");
    zwlr_layer_surface_v1_add_listener(mLayer, &Listeners::layer, this);
    zwlr_layer_surface_v1_set_size(mLayer, uint32_t(mSize.width()), uint32_t(mSize.height()));
    zwlr_layer_surface_v1_set_anchor(mLayer, kAnchor);
    // Placed in the output's full area: the room that panels keep is not ours to avoid.
    zwlr_layer_surface_v1_set_exclusive_zone(mLayer, -1);
    // The keyboard only when the user clicks the picture: F5 and the Shift of a Shift+double-click.
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        mLayer, mClient.layerShellVersion() >= 4
                    ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_ON_DEMAND
                    : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    const QPoint margins = layerMargins(mOutputArea, mPlace);
    // Margins are given as top, right, bottom, left; with the top-left anchor, only top and left
    // matter.
    zwlr_layer_surface_v1_set_margin(mLayer, margins.y(), 0, 0, margins.x());
    // mApplied takes the place directly, because the first commit carries these margins.
    mApplied = mPlace;
    // Nothing takes the pointer until the first frame shows where the picture is.
    mInputChanged = true;
    wl_region* none = wl_compositor_create_region(mClient.compositor());
    wl_surface_set_input_region(mSurface, none);
    wl_region_destroy(none);
    // This first commit carries no buffer, as the layer shell requires, and asks for the configure
    // that allows rendering.
    wl_surface_commit(mSurface);
    mClient.flush();
}

void LayerSurface::destroy()
{
    // Clears the connection's focus references to this surface, so no later event is routed to it.
    mClient.forget(this);
    // Pending syncs are destroyed so their answers never reach noteApplied for a surface that no
    // longer exists.
    for (auto& [callback, place] : mPlacing) wl_callback_destroy(callback);
    mPlacing.clear();
    dropBuffers();
    if (mLayer) zwlr_layer_surface_v1_destroy(mLayer);
    if (mViewport) wp_viewport_destroy(mViewport);
    if (mFractional) wp_fractional_scale_v1_destroy(mFractional);
    if (mSurface) wl_surface_destroy(mSurface);
    mLayer = nullptr;
    mViewport = nullptr;
    mFractional = nullptr;
    mSurface = nullptr;
    // Reset so that a new surface waits for its own configure and learns its outputs and scale
    // afresh.
    mConfigured = false;
    mEntered.clear();
    mPreferredScale = 0;
    // Buttons held on the old surface do not carry over to a new one.
    mButtons = {};
}

void LayerSurface::placeOnOutput()
{
    QRect area;
    wl_output* output = chooseOutput(&area);
    if (output != mOutput) {
        // A layer surface stays on the output it was made for: another output needs a new one.
        destroy();
        create();
        return;
    }
    mOutputArea = area;
    const QPoint margins = layerMargins(area, mPlace);
    zwlr_layer_surface_v1_set_margin(mLayer, margins.y(), 0, 0, margins.x());
    // The margin change is double-buffered and applies with this commit, even without a new
    // buffer.
    wl_surface_commit(mSurface);
    // The compositor applies the margins with the commit; the answer to this sync says it has.
    wl_callback* callback = wl_display_sync(mClient.display());
    wl_callback_add_listener(callback, &Listeners::sync, this);
    // Each sync is queued, in request order, with the place it carries.
    mPlacing.emplace_back(callback, mPlace);
    mClient.flush();
}

void LayerSurface::noteApplied(wl_callback* callback)
{
    // Sync answers arrive in the order requested, so every entry up to and including this callback
    // has been applied. E.g. with places A, B and C queued, B's answer pops A and then B, leaves
    // mApplied at B, and keeps C waiting.
    while (!mPlacing.empty()) {
        const auto [pending, place] = mPlacing.front();
        mPlacing.pop_front();
        wl_callback_destroy(pending);
        mApplied = place;
        if (pending == callback) break;
    }
}

void LayerSurface::outputsChanged()
{
    if (!mLayer) return;
    QRect area;
    const wl_output* output = chooseOutput(&area);
    // A change of the chosen output, or of its area (a resolution or layout change), needs new
    // margins or a new surface.
    if (output != mOutput || area != mOutputArea) placeOnOutput();
    requestRepaint();
}

LayerSurface::Buffer* LayerSurface::freeBuffer(QSize size)
{
    // Free buffers of a stale size are released along the way; a busy buffer of the old size stays
    // until the compositor releases it and counts toward the limit below.
    for (auto it = mBuffers.begin(); it != mBuffers.end();) {
        Buffer& buffer = **it;
        if (buffer.size != size && !buffer.busy) {
            wl_buffer_destroy(buffer.buffer);
            munmap(buffer.pixels, buffer.bytes);
            it = mBuffers.erase(it);
            continue;
        }
        if (!buffer.busy && buffer.size == size) return &buffer;
        ++it;
    }
    // Two buffers at most: one the compositor shows, one to draw the next frame into.
    if (mBuffers.size() >= 2) return nullptr;
    // Four bytes per ARGB8888 pixel, e.g. 300×200 gives a stride of 1200 and 240000 bytes.
    const int stride = size.width() * 4;
    const size_t bytes = size_t(stride) * size_t(size.height());
    const int fd = memfd_create("zavozi-frame", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    if (ftruncate(fd, off_t(bytes)) != 0) {
        close(fd);
        return nullptr;
    }
    void* pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    // Once the buffer exists, the pool and the fd can go; the mapping kept here still holds the
    // memory for drawing.
    wl_shm_pool* pool = wl_shm_create_pool(mClient.shm(), fd, int32_t(bytes));
    auto buffer = std::make_unique<Buffer>();
    buffer->owner = this;
    buffer->buffer = wl_shm_pool_create_buffer(pool, 0, size.width(), size.height(), stride,
                                               WL_SHM_FORMAT_ARGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    buffer->pixels = static_cast<uchar*>(pixels);
    buffer->bytes = bytes;
    buffer->size = size;
    // The Buffer, not the surface, is the listener data, so release knows which buffer became
    // free.
    wl_buffer_add_listener(buffer->buffer, &Listeners::buffer, buffer.get());
    mBuffers.push_back(std::move(buffer));
    return mBuffers.back().get();
}

void LayerSurface::dropBuffers()
{
    for (const auto& buffer : mBuffers) {
        wl_buffer_destroy(buffer->buffer);
        munmap(buffer->pixels, buffer->bytes);
    }
    mBuffers.clear();
}

void LayerSurface::render()
{
    // Nothing is drawn before the first configure, nor while no layer exists.
    if (!mLayer || !mConfigured) return;
    const double ratio = scale();
    // A whole scale without the fractional protocol: the buffer carries the scale itself.
    const bool viewported = mViewport && mPreferredScale > 0;
    // E.g. a 200×100 form at scale 1.5 needs a 300×150 buffer.
    const QSize pixels = bufferPixels(mSize, ratio);
    Buffer* buffer = freeBuffer(pixels);
    // Both buffers are busy; the release of either one triggers the repaint again.
    if (!buffer) {
        mRenderWhenFree = true;
        return;
    }
    {
        // Wayland's ARGB8888 is Qt's premultiplied ARGB32 on a little-endian machine.
        QImage image(buffer->pixels, pixels.width(), pixels.height(), pixels.width() * 4,
                     QImage::Format_ARGB32_Premultiplied);
        // The device pixel ratio lets the content paint in logical coordinates while still
        // covering every buffer pixel.
        image.setDevicePixelRatio(ratio);
        // Cleared first, so a reused buffer's old frame neither shows through nor counts toward
        // the shape.
        image.fill(Qt::transparent);
        // Whatever the surface shows, the compositor blends: every pixel not fully transparent
        // is part of the outline.
        setShape(mContent.paint(image, [] { return 0; }));
    }
    // Whoever watches the form's window (for its first frame) hears of this frame too.
    if (mStandIn) {
        QPaintEvent frame(mStandIn->rect());
        QCoreApplication::sendEvent(mStandIn, &frame);
    }
    const QRegion input = mInput;
    // Sent only after create or when setShape found a new shape, and in the same commit as the
    // frame that painted it.
    if (mInputChanged) {
        wl_region* region = wl_compositor_create_region(mClient.compositor());
        for (const QRect& r : input) wl_region_add(region, r.x(), r.y(), r.width(), r.height());
        wl_surface_set_input_region(mSurface, region);
        wl_region_destroy(region);
        mInputChanged = false;
    }
    if (viewported) {
        // With a viewport, the buffer stays at scale 1 and the destination maps it back onto mSize
        // logical pixels.
        wl_surface_set_buffer_scale(mSurface, 1);
        wp_viewport_set_destination(mViewport, mSize.width(), mSize.height());
    } else {
        // Passing -1, -1 unsets a destination left over from an earlier fractional scale.
        if (mViewport) wp_viewport_set_destination(mViewport, -1, -1);
        // At a whole ratio, bufferPixels yields exact multiples of the logical size, as an integer
        // buffer scale requires.
        wl_surface_set_buffer_scale(mSurface, int32_t(std::lround(ratio)));
    }
    wl_surface_attach(mSurface, buffer->buffer, 0, 0);
    // The whole buffer is damaged because every frame is painted in full.
    wl_surface_damage_buffer(mSurface, 0, 0, pixels.width(), pixels.height());
    // Stays busy until the compositor's release event arrives.
    buffer->busy = true;
    wl_surface_commit(mSurface);
    mClient.flush();
}

QPointF LayerSurface::toDesktop(QPointF local) const
{
    // Surface-local positions are offsets from the place the compositor has applied, not from
    // mPlace, which may still be in flight.
    return QPointF(mApplied) + local;
}

void LayerSurface::pointerMoved(QPointF local, Qt::KeyboardModifiers modifiers)
{
    // Qt::NoButton as the event's button, with mButtons as the held set, marks a plain move.
    const QMouseEvent event(QEvent::MouseMove, local, toDesktop(local), Qt::NoButton, mButtons,
                            modifiers);
    mContent.mouseMove(event);
}

void LayerSurface::pointerButton(QPointF local, Qt::MouseButton button, bool pressed,
                                 Qt::KeyboardModifiers modifiers)
{
    // The content's handlers may delete this surface; the guard keeps the final flush from
    // touching it afterwards.
    const QPointer<LayerSurface> alive(this);
    if (pressed) {
        mButtons |= button;
        // A second press of the same button, soon and near the first, is a double-click, as Qt
        // counts them.
        const QStyleHints* hints = QGuiApplication::styleHints();
        const bool twice =
            button == mLastPressButton && mSinceLastPress.isValid() &&
            mSinceLastPress.elapsed() < hints->mouseDoubleClickInterval() &&
            (local - mLastPressPlace).manhattanLength() <= hints->mouseDoubleClickDistance();
        // After a double-click the button is forgotten, so a third quick press starts a new pair
        // instead of another double-click.
        mLastPressButton = twice ? Qt::NoButton : button;
        mLastPressPlace = local;
        mSinceLastPress.start();
        const QMouseEvent event(twice ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress,
                                local, toDesktop(local), button, mButtons, modifiers);
        if (twice) mContent.mouseDoubleClick(event);
        else mContent.mousePress(event);
    } else {
        // The released button leaves the held set before the event is built, as Qt reports
        // releases.
        mButtons &= ~button;
        const QMouseEvent event(QEvent::MouseButtonRelease, local, toDesktop(local), button,
                                mButtons, modifiers);
        mContent.mouseRelease(event);
    }
    if (alive) mClient.flush();
}

void LayerSurface::pointerLeft()
{
    // Held buttons are forgotten on leaving, since their releases are no longer reported to this
    // surface.
    mButtons = {};
}

void LayerSurface::wheel(QPointF local, int units, Qt::KeyboardModifiers modifiers)
{
    // units is the vertical angle in Qt's eighths of a degree, 120 per notch; the pixel delta
    // stays empty.
    const QWheelEvent event(local, toDesktop(local), QPoint(), QPoint(0, units), mButtons,
                            modifiers, Qt::NoScrollPhase, false);
    mContent.wheel(event);
}

void LayerSurface::keyPressed(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Only presses arrive here; keys outside keyOf's list come as Qt::Key_unknown with their
    // modifiers.
    const QKeyEvent event(QEvent::KeyPress, key, modifiers);
    mContent.keyPress(event);
}
