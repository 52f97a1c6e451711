/*
 * Keeps the program's single Wayland connection. It binds the globals that layer surfaces need,
 * tracks each output's area in the layout, and turns seat pointer and keyboard events into calls
 * on the LayerSurface that has focus. Connecting runs two round trips so that globals and output
 * descriptions are known before any surface is made; serve then hooks the display fd into the Qt
 * loop, and each read ends with a flush that also checks the connection. Pointer motion is batched
 * per frame: motion and relative events only mark it pending, and endPointerFrame delivers one
 * move at a frame, before a button, or per event on old pointers. A lost connection writes pending
 * settings and ends the process.
 */
#include "graphics/layershell/waylandClient.h"

#include "graphics/layershell/layerSurface.h"
#include "platform/platform.h"
#include "settings/settingsFile.h"

#include "fractional-scale-v1-client-protocol.h"
#include "relative-pointer-unstable-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
// The layer shell names an argument "namespace", a word C++ keeps for itself.
#define namespace namespace_
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace
#include "xdg-output-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// A function-local static, so the client exists only once adopted and is destroyed at exit along
// with other statics.
std::unique_ptr<WaylandClient>& theClient()
{
    static std::unique_ptr<WaylandClient> client;
    return client;
}

// Input event codes of the Linux kernel, which Wayland passes on unchanged.
constexpr uint32_t kButtonLeft = 0x110;
constexpr uint32_t kButtonRight = 0x111;
constexpr uint32_t kButtonMiddle = 0x112;

// The real modifiers come first, in a fixed order, in every keymap a compositor sends.
constexpr uint32_t kShiftMask = 1u << 0;
constexpr uint32_t kControlMask = 1u << 2;
constexpr uint32_t kAltMask = 1u << 3;

// Other buttons map to NoButton and reach no surface, although they still count as held.
Qt::MouseButton buttonOf(uint32_t code)
{
    switch (code) {
    case kButtonLeft: return Qt::LeftButton;
    case kButtonRight: return Qt::RightButton;
    case kButtonMiddle: return Qt::MiddleButton;
    default: return Qt::NoButton;
    }
}

// The keys the widget window acts on; the rest arrive as unknown keys with their modifiers.
Qt::Key keyOf(uint32_t code)
{
    // Left and right variants of each modifier map to the same Qt key.
    switch (code) {
    case 63: return Qt::Key_F5;
    case 42:
    case 54: return Qt::Key_Shift;
    case 29:
    case 97: return Qt::Key_Control;
    case 56:
    case 100: return Qt::Key_Alt;
    default: return Qt::Key_unknown;
    }
}

} // namespace

struct WaylandClient::Listeners {
    static WaylandClient* of(void* data) { return static_cast<WaylandClient*>(data); }

    static void global(void* data, wl_registry*, uint32_t name, const char* interface,
                       uint32_t version)
    {
        of(data)->bindGlobal(name, interface, version);
    }
    static void globalRemove(void* data, wl_registry*, uint32_t name)
    {
        of(data)->removeGlobal(name);
    }
    static constexpr wl_registry_listener registry{global, globalRemove};

    // wl_output
    static void geometry(void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t,
                         const char*, const char*, int32_t transform)
    {
        // Only the position and transform are kept; the physical size, subpixel layout, make and
        // model are ignored.
        auto* output = static_cast<Output*>(data);
        output->position = QPoint(x, y);
        output->transform = transform;
    }
    static void mode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t)
    {
        // Only the current mode sets the size; other advertised modes are ignored.
        if (flags & WL_OUTPUT_MODE_CURRENT)
            static_cast<Output*>(data)->modeSize = QSize(width, height);
    }
    static void outputDone(void* data, wl_output*)
    {
        auto* output = static_cast<Output*>(data);
        // With xdg-output, the area comes from its logical position and size instead.
        if (!output->xdgOutput) {
            // Without xdg-output: the mode divided by the scale, turned as the output is.
            QSize size = output->modeSize / std::max(1, output->scale);
            // Odd transforms are the 90° and 270° turns and their flipped forms, where width and
            // height swap.
            if (output->transform % 2 == 1) size.transpose();
            output->area = QRect(output->position, size);
        }
        // Emitted on every done, even when nothing changed; each LayerSurface compares the output
        // and area itself.
        emit output->client->outputsChanged();
    }
    static void outputScale(void* data, wl_output*, int32_t factor)
    {
        // Clamped to at least 1, so the division in outputDone never divides by zero.
        static_cast<Output*>(data)->scale = std::max(1, factor);
    }
    static void outputName(void*, wl_output*, const char*) {}
    static void outputDescription(void*, wl_output*, const char*) {}
    static constexpr wl_output_listener output{geometry,    mode,       outputDone,
                                               outputScale, outputName, outputDescription};

    // zxdg_output_v1
    static void logicalPosition(void* data, zxdg_output_v1*, int32_t x, int32_t y)
    {
        // The xdg-output logical area is already in layout coordinates, with scale and transform
        // applied.
        static_cast<Output*>(data)->area.moveTopLeft(QPoint(x, y));
    }
    static void logicalSize(void* data, zxdg_output_v1*, int32_t width, int32_t height)
    {
        static_cast<Output*>(data)->area.setSize(QSize(width, height));
    }
    static void xdgDone(void* data, zxdg_output_v1*)
    {
        // Listeners hear of the layout only once xdg-output has sent its whole description.
        emit static_cast<Output*>(data)->client->outputsChanged();
    }
    static void xdgName(void*, zxdg_output_v1*, const char*) {}
    static void xdgDescription(void*, zxdg_output_v1*, const char*) {}
    static constexpr zxdg_output_v1_listener xdgOutput{logicalPosition, logicalSize, xdgDone,
                                                       xdgName, xdgDescription};

    // wl_seat
    static void capabilities(void* data, wl_seat* seat, uint32_t caps)
    {
        WaylandClient* client = of(data);
        // Pointer and keyboard objects are made when the seat gains them and released when it
        // loses them; an unchanged capability does nothing.
        const bool pointer = caps & WL_SEAT_CAPABILITY_POINTER;
        if (pointer && !client->mPointerDevice) {
            client->mPointerDevice = wl_seat_get_pointer(seat);
            wl_pointer_add_listener(client->mPointerDevice, &Listeners::pointer, client);
            // Without the relative-pointer manager, a held drag follows absolute positions only.
            if (client->mRelativePointers) {
                client->mRelativePointer = zwp_relative_pointer_manager_v1_get_relative_pointer(
                    client->mRelativePointers, client->mPointerDevice);
                zwp_relative_pointer_v1_add_listener(client->mRelativePointer, &Listeners::relative,
                                                     client);
            }
        } else if (!pointer && client->mPointerDevice) {
            if (client->mRelativePointer) zwp_relative_pointer_v1_destroy(client->mRelativePointer);
            client->mRelativePointer = nullptr;
            wl_pointer_release(client->mPointerDevice);
            client->mPointerDevice = nullptr;
            // Focus is cleared together with the device, since no leave will come for it.
            client->mPointerFocus = nullptr;
        }
        const bool keyboard = caps & WL_SEAT_CAPABILITY_KEYBOARD;
        if (keyboard && !client->mKeyboard) {
            client->mKeyboard = wl_seat_get_keyboard(seat);
            wl_keyboard_add_listener(client->mKeyboard, &Listeners::keyboard, client);
        } else if (!keyboard && client->mKeyboard) {
            wl_keyboard_release(client->mKeyboard);
            client->mKeyboard = nullptr;
            client->mKeyboardFocus = nullptr;
        }
    }
    static void seatName(void*, wl_seat*, const char*) {}
    static constexpr wl_seat_listener seat{capabilities, seatName};

    // wl_pointer
    static void enter(void* data, wl_pointer*, uint32_t, wl_surface* surface, wl_fixed_t x,
                      wl_fixed_t y)
    {
        WaylandClient* client = of(data);
        // surfaceOf gives null for surfaces not made by LayerSurface, and events for those are
        // then dropped.
        client->mPointerFocus = client->surfaceOf(surface);
        client->mPointerLocal = QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y));
        // A move left pending from before entering is dropped; the enter position is delivered
        // directly below.
        client->mMotionPending = false;
        if (!client->mPointerFocus) return;
        client->mPointer = client->mPointerFocus->toDesktop(client->mPointerLocal).toPoint();
        // Entering is a move onto the surface, as a window system reports it: the widget learns
        // where the pointer is before any press.
        client->mPointerFocus->pointerMoved(client->mPointerLocal, client->mModifiers);
    }
    static void leave(void* data, wl_pointer*, uint32_t, wl_surface*)
    {
        WaylandClient* client = of(data);
        LayerSurface* left = client->mPointerFocus;
        client->mPointerFocus = nullptr;
        // Held buttons are reset, so releases that come after leaving are not counted.
        client->mButtonsHeld = 0;
        client->mHeld.stop();
        client->mMotionPending = false;
        // Last: the surface may move to another output once no button is held on it.
        if (left) left->pointerLeft();
    }
    static void motion(void* data, wl_pointer* pointer, uint32_t, wl_fixed_t x, wl_fixed_t y)
    {
        WaylandClient* client = of(data);
        client->mPointerLocal = QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y));
        // While a button is held, the absolute place is only recorded for the frame, because it is
        // relative to a surface place that may be out of date.
        if (client->mPointerFocus && client->mHeld.active())
            client->mHeld.absolute(client->mPointerFocus->toDesktop(client->mPointerLocal));
        client->mMotionPending = true;
        // Without frames every event stands alone.
        if (wl_pointer_get_version(pointer) < WL_POINTER_FRAME_SINCE_VERSION)
            client->endPointerFrame();
    }
    static void button(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t code, uint32_t state)
    {
        WaylandClient* client = of(data);
        // Motion of a frame the compositor did not end yet comes first.
        client->endPointerFrame();
        const bool pressed = state == WL_POINTER_BUTTON_STATE_PRESSED;
        // The first press starts tracking from the pointer's desktop place, and the last release
        // stops it. The count covers every button code, mapped or not, and a release with none
        // counted is ignored, so the count never goes negative.
        if (pressed && client->mButtonsHeld++ == 0 && client->mPointerFocus) {
            client->mHeld.start(client->mPointerFocus->toDesktop(client->mPointerLocal));
        } else if (!pressed && client->mButtonsHeld > 0 && --client->mButtonsHeld == 0) {
            client->mHeld.stop();
        }
        const Qt::MouseButton which = buttonOf(code);
        // Unmapped buttons, and presses outside the program's surfaces, stop here after being
        // counted.
        if (!client->mPointerFocus || which == Qt::NoButton) return;
        client->mPointerFocus->pointerButton(client->mPointerLocal, which, pressed,
                                             client->mModifiers);
    }
    static void axis(void* data, wl_pointer*, uint32_t, uint32_t which, wl_fixed_t value)
    {
        // Without discrete steps a line is 10 units of distance, as compositors count a notch.
        if (which == WL_POINTER_AXIS_VERTICAL_SCROLL)
            of(data)->mWheelDistance += wl_fixed_to_double(value);
    }
    static void frame(void* data, wl_pointer*)
    {
        WaylandClient* client = of(data);
        client->endPointerFrame();
        // Discrete steps take precedence over continuous distance when a frame carries both. E.g.
        // a distance of 10 with no steps gives -120, one notch in Qt's units, and one discrete
        // step gives the same.
        int units = client->mWheelUnits;
        if (units == 0 && client->mWheelDistance != 0.0)
            units = int(-client->mWheelDistance * 12.0);
        client->mWheelUnits = 0;
        client->mWheelDistance = 0.0;
        // Without a focused surface the wheel turn is dropped, but the totals are still reset.
        if (units != 0 && client->mPointerFocus)
            client->mPointerFocus->wheel(client->mPointerLocal, units, client->mModifiers);
    }
    static void axisSource(void*, wl_pointer*, uint32_t) {}
    static void axisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
    static void axisDiscrete(void* data, wl_pointer*, uint32_t which, int32_t steps)
    {
        // Away from the user is a negative step here and a positive angle in Qt's wheel units.
        if (which == WL_POINTER_AXIS_VERTICAL_SCROLL) of(data)->mWheelUnits -= steps * 120;
    }
    // High-resolution steps are ignored; axisDiscrete is used instead.
    static void axisValue120(void*, wl_pointer*, uint32_t, int32_t) {}
    static constexpr wl_pointer_listener pointer{enter,        leave,       motion,     button,
                                                 axis,         frame,       axisSource, axisStop,
                                                 axisDiscrete, axisValue120};

    // zwp_relative_pointer_v1: the pointer's motion, in the same frame as the motion event it
    // goes with, before it (wlroots) or after it (KWin).
    static void relativeMotion(void* data, zwp_relative_pointer_v1*, uint32_t, uint32_t,
                               wl_fixed_t dx, wl_fixed_t dy, wl_fixed_t, wl_fixed_t)
    {
        WaylandClient* client = of(data);
        // Relative motion matters only while a button is held and is ignored otherwise.
        if (!client->mHeld.active()) return;
        client->mHeld.relative(QPointF(wl_fixed_to_double(dx), wl_fixed_to_double(dy)));
        // Marks the frame, so endPointerFrame applies the motion even if no absolute motion came
        // with it.
        client->mMotionPending = true;
    }
    static constexpr zwp_relative_pointer_v1_listener relative{relativeMotion};

    // wl_keyboard
    static void keymap(void*, wl_keyboard*, uint32_t, int32_t fd, uint32_t) { close(fd); }
    static void keyEnter(void* data, wl_keyboard*, uint32_t, wl_surface* surface, wl_array*)
    {
        WaylandClient* client = of(data);
        // surfaceOf gives null for foreign surfaces, so keys there reach nothing.
        client->mKeyboardFocus = client->surfaceOf(surface);
    }
    static void keyLeave(void* data, wl_keyboard*, uint32_t, wl_surface*)
    {
        of(data)->mKeyboardFocus = nullptr;
    }
    static void key(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t code, uint32_t state)
    {
        WaylandClient* client = of(data);
        // Only presses go to the surface; releases are not passed on.
        if (client->mKeyboardFocus && state == WL_KEYBOARD_KEY_STATE_PRESSED)
            client->mKeyboardFocus->keyPressed(keyOf(code), client->mModifiers);
    }
    static void modifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched,
                          uint32_t locked, uint32_t)
    {
        // Latched and locked modifiers count as held, the same as pressed ones.
        const uint32_t held = depressed | latched | locked;
        Qt::KeyboardModifiers mods;
        if (held & kShiftMask) mods |= Qt::ShiftModifier;
        if (held & kControlMask) mods |= Qt::ControlModifier;
        if (held & kAltMask) mods |= Qt::AltModifier;
        of(data)->mModifiers = mods;
    }
    static void repeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}
    static constexpr wl_keyboard_listener keyboard{keymap, keyEnter,  keyLeave,
                                                   key,    modifiers, repeatInfo};
};

std::unique_ptr<WaylandClient> WaylandClient::connectToCompositor()
{
    // Connects to the compositor named by the environment; with none available it returns null.
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return nullptr;
    std::unique_ptr<WaylandClient> client(new WaylandClient);
    client->mDisplay = display;
    client->mRegistry = wl_display_get_registry(display);
    wl_registry_add_listener(client->mRegistry, &Listeners::registry, client.get());
    // The globals, then what the outputs say of themselves.
    if (wl_display_roundtrip(display) < 0 || wl_display_roundtrip(display) < 0) return nullptr;
    // After a failed round trip the client is dropped, and its destructor releases what was bound
    // and disconnects.
    return client;
}

WaylandClient::~WaylandClient()
{
    // The notifier goes first, so no read is triggered on a display about to close.
    mNotifier.reset();
    // Every object is destroyed before the registry and display that made it.
    for (const auto& output : mOutputs) {
        if (output->xdgOutput) zxdg_output_v1_destroy(output->xdgOutput);
        wl_output_destroy(output->output);
    }
    if (mRelativePointer) zwp_relative_pointer_v1_destroy(mRelativePointer);
    if (mRelativePointers) zwp_relative_pointer_manager_v1_destroy(mRelativePointers);
    if (mPointerDevice) wl_pointer_destroy(mPointerDevice);
    if (mKeyboard) wl_keyboard_destroy(mKeyboard);
    if (mSeat) wl_seat_destroy(mSeat);
    if (mXdgOutputs) zxdg_output_manager_v1_destroy(mXdgOutputs);
    if (mFractionalScale) wp_fractional_scale_manager_v1_destroy(mFractionalScale);
    if (mViewporter) wp_viewporter_destroy(mViewporter);
    if (mLayerShell) zwlr_layer_shell_v1_destroy(mLayerShell);
    if (mShm) wl_shm_destroy(mShm);
    if (mCompositor) wl_compositor_destroy(mCompositor);
    if (mRegistry) wl_registry_destroy(mRegistry);
    if (mDisplay) wl_display_disconnect(mDisplay);
}

void WaylandClient::bindGlobal(uint32_t name, const char* interface, uint32_t version)
{
    const auto is = [interface](const wl_interface& known) {
        return std::strcmp(interface, known.name) == 0;
    };
    const auto bind = [&](const wl_interface& known, uint32_t most) {
        // Binds at the lower of the compositor's version and the highest version this code
        // handles.
        return wl_registry_bind(mRegistry, name, &known, std::min(version, most));
    };
    if (is(wl_compositor_interface)) {
        mCompositor = static_cast<wl_compositor*>(bind(wl_compositor_interface, 4));
    } else if (is(wl_shm_interface)) {
        mShm = static_cast<wl_shm*>(bind(wl_shm_interface, 1));
    } else if (is(zwlr_layer_shell_v1_interface) && version >= 2) {
        // Moving between layers needs version 2; on-demand keyboard focus comes with 4.
        mLayerShellVersion = std::min(version, 4u);
        mLayerShell = static_cast<zwlr_layer_shell_v1*>(bind(zwlr_layer_shell_v1_interface, 4));
    } else if (is(wp_viewporter_interface)) {
        mViewporter = static_cast<wp_viewporter*>(bind(wp_viewporter_interface, 1));
    } else if (is(wp_fractional_scale_manager_v1_interface)) {
        mFractionalScale = static_cast<wp_fractional_scale_manager_v1*>(
            bind(wp_fractional_scale_manager_v1_interface, 1));
    } else if (is(zxdg_output_manager_v1_interface) && version >= 2) {
        mXdgOutputs =
            static_cast<zxdg_output_manager_v1*>(bind(zxdg_output_manager_v1_interface, 3));
        // Outputs announced before the manager get their xdg-output now; watchOutput skips any
        // that already have one.
        for (const auto& output : mOutputs) watchOutput(*output);
    } else if (is(zwp_relative_pointer_manager_v1_interface)) {
        mRelativePointers = static_cast<zwp_relative_pointer_manager_v1*>(
            bind(zwp_relative_pointer_manager_v1_interface, 1));
    } else if (is(wl_seat_interface) && !mSeat) {
        // Only the first seat announced is used.
        mSeat = static_cast<wl_seat*>(bind(wl_seat_interface, 5));
        wl_seat_add_listener(mSeat, &Listeners::seat, this);
    } else if (is(wl_output_interface) && version >= 2) {
        // Outputs below version 2 are skipped, since the done event that completes their
        // description starts at version 2.
        addOutput(name, version);
    }
}

void WaylandClient::addOutput(uint32_t name, uint32_t version)
{
    auto output = std::make_unique<Output>();
    output->client = this;
    output->name = name;
    output->output = static_cast<wl_output*>(
        wl_registry_bind(mRegistry, name, &wl_output_interface, std::min(version, 3u)));
    // The Output record itself is the listener data; it keeps a fixed address because mOutputs
    // holds unique_ptrs.
    wl_output_add_listener(output->output, &Listeners::output, output.get());
    watchOutput(*output);
    mOutputs.push_back(std::move(output));
}

void WaylandClient::watchOutput(Output& output)
{
    // Runs once per output, and only after the manager is bound.
    if (!mXdgOutputs || output.xdgOutput) return;
    output.xdgOutput = zxdg_output_manager_v1_get_xdg_output(mXdgOutputs, output.output);
    zxdg_output_v1_add_listener(output.xdgOutput, &Listeners::xdgOutput, &output);
}

void WaylandClient::removeGlobal(uint32_t name)
{
    const auto it = std::find_if(mOutputs.begin(), mOutputs.end(),
                                 [name](const auto& output) { return output->name == name; });
    // Only outputs are tracked by name; other removed globals are ignored.
    if (it == mOutputs.end()) return;
    // Taken out of the list before the signal, so listeners see the list without it.
    const std::unique_ptr<Output> gone = std::move(*it);
    mOutputs.erase(it);
    if (gone->xdgOutput) zxdg_output_v1_destroy(gone->xdgOutput);
    wl_output_destroy(gone->output);
    emit outputsChanged();
}

WaylandClient::Output* WaylandClient::outputOf(wl_output* output) const
{
    for (const auto& known : mOutputs)
        if (known->output == output) return known.get();
    return nullptr;
}

void WaylandClient::endPointerFrame()
{
    // Runs once per pending batch; further calls within the same frame do nothing.
    if (!mMotionPending) return;
    mMotionPending = false;
    if (!mPointerFocus) return;
    if (mHeld.active()) {
        // The surface-local place is taken from where the held pointer is on the desktop.
        const QPointF place = mHeld.endFrame();
        // E.g. a held place of (500,300) on a surface applied at (400,250) gives a local position
        // of (100,50).
        mPointerLocal = place - mPointerFocus->toDesktop(QPointF());
        mPointer = place.toPoint();
    } else {
        // With no button held, the compositor's local position stands and is only mapped to the
        // desktop.
        mPointer = mPointerFocus->toDesktop(mPointerLocal).toPoint();
    }
    mPointerFocus->pointerMoved(mPointerLocal, mModifiers);
}

LayerSurface* WaylandClient::surfaceOf(wl_surface* surface) const
{
    // Only the program's own layer surfaces carry user data on this connection.
    return surface ? static_cast<LayerSurface*>(wl_surface_get_user_data(surface)) : nullptr;
}

void WaylandClient::forget(LayerSurface* surface)
{
    // Called from LayerSurface::destroy, so focus never points at a torn-down surface.
    if (mPointerFocus == surface) mPointerFocus = nullptr;
    if (mKeyboardFocus == surface) mKeyboardFocus = nullptr;
}

void WaylandClient::serve()
{
    // Only the first call installs the notifier.
    if (mNotifier) return;
    mNotifier =
        std::make_unique<QSocketNotifier>(wl_display_get_fd(mDisplay), QSocketNotifier::Read);
    connect(mNotifier.get(), &QSocketNotifier::activated, this, &WaylandClient::readEvents);
    // Events read during the set-up's round trips wait in the queue.
    wl_display_dispatch_pending(mDisplay);
    flush();
}

void WaylandClient::flush()
{
    if (!mDisplay) return;
    // Sends queued requests; a failure shows up as the display error checked next.
    wl_display_flush(mDisplay);
    checkConnection();
}

void WaylandClient::readEvents()
{
    // When events are already queued, prepare_read fails and nothing is read, but the queued
    // events are still dispatched below.
    if (wl_display_prepare_read(mDisplay) == 0) wl_display_read_events(mDisplay);
    wl_display_dispatch_pending(mDisplay);
    flush();
}

void WaylandClient::checkConnection()
{
    // Zero means the connection is still usable.
    const int error = wl_display_get_error(mDisplay);
    if (error == 0) return;
    // The picture lives on this connection: without it the widget would run on with nothing on
    // the desktop, so the program ends and says why.
    if (mNotifier) mNotifier->setEnabled(false);
    QTextStream message(stderr);
    message << "Zavozi lost its connection to the Wayland compositor (";
    const wl_interface* interface = nullptr;
    uint32_t id = 0;
    const uint32_t code = wl_display_get_protocol_error(mDisplay, &interface, &id);
    // EPROTO means the compositor sent a protocol error, reported by its code, interface and
    // object id; any other value is a system errno.
    if (error == EPROTO && interface)
        message << "protocol error " << code << " on " << interface->name << " " << id;
    else message << std::strerror(error);
    message << "); the widget ends." << Qt::endl;
    // What waits to be stored (the size a wheel turn left) is written first.
    flushPendingSettings();
    platform().endProcess(1);
}

WaylandClient* waylandClient()
{
    // Null until adoptWaylandClient has been called.
    return theClient().get();
}

void adoptWaylandClient(std::unique_ptr<WaylandClient> client)
{
    // Replacing the client destroys any earlier one.
    theClient() = std::move(client);
}
