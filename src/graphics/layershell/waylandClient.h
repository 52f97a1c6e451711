#pragma once
// The program's own Wayland connection, for the layer surfaces that carry the widget's picture:
// the compositor's globals, the outputs with their place in the layout, and the seat's pointer
// and keyboard. Served from Qt's event loop through the connection's file descriptor.

#include "graphics/layershell/heldPointer.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSocketNotifier>
#include <Qt>

#include <memory>
#include <vector>

struct wl_callback;
struct wl_compositor;
struct wl_display;
struct wl_keyboard;
struct wl_output;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wl_surface;
struct wp_fractional_scale_manager_v1;
struct wp_viewporter;
struct zwlr_layer_shell_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;
struct zwp_relative_pointer_manager_v1;
struct zwp_relative_pointer_v1;

class LayerSurface;

class WaylandClient : public QObject {
    Q_OBJECT
public:
    struct Output {
        WaylandClient* client = nullptr;
        wl_output* output = nullptr;
        zxdg_output_v1* xdgOutput = nullptr;
        uint32_t name = 0;
        // The output's place and size in the layout, in logical pixels.
        QRect area;
        int scale = 1;
        // From wl_output alone, for compositors without xdg-output.
        QPoint position;
        QSize modeSize;
        int transform = 0;
    };

    // Connects to the compositor named by the environment and learns its globals and outputs;
    // null when no compositor answers.
    static std::unique_ptr<WaylandClient> connectToCompositor();
    ~WaylandClient() override;

    bool offersLayerShell() const { return mLayerShell != nullptr; }

    wl_display* display() const { return mDisplay; }
    wl_compositor* compositor() const { return mCompositor; }
    wl_shm* shm() const { return mShm; }
    zwlr_layer_shell_v1* layerShell() const { return mLayerShell; }
    uint32_t layerShellVersion() const { return mLayerShellVersion; }
    wp_viewporter* viewporter() const { return mViewporter; }
    wp_fractional_scale_manager_v1* fractionalScale() const { return mFractionalScale; }
    const std::vector<std::unique_ptr<Output>>& outputs() const { return mOutputs; }
    Output* outputOf(wl_output* output) const;

    // Starts serving the connection from the event loop; needs the application object.
    void serve();
    // Sends what is queued. A connection found lost ends the program with status 1.
    void flush();

    // The pointer's last place in the layout's coordinates, and the keyboard's modifiers.
    QPoint pointer() const { return mPointer; }
    Qt::KeyboardModifiers modifiers() const { return mModifiers; }

    // Surfaces forget themselves when they go, so no event reaches a dead one.
    void forget(LayerSurface* surface);

signals:
    // An output came, went, moved or changed its size or scale.
    void outputsChanged();

private:
    WaylandClient() = default;
    void readEvents();
    // Ends the program, saying why, once the connection has failed.
    void checkConnection();
    void bindGlobal(uint32_t name, const char* interface, uint32_t version);
    void removeGlobal(uint32_t name);
    void addOutput(uint32_t name, uint32_t version);
    void watchOutput(Output& output);
    LayerSurface* surfaceOf(wl_surface* surface) const;
    // Hands the motion of the pointer frame that ends to the surface under the pointer.
    void endPointerFrame();

    // The listeners' entry points.
    struct Listeners;
    friend struct Listeners;

    wl_display* mDisplay = nullptr;
    wl_registry* mRegistry = nullptr;
    wl_compositor* mCompositor = nullptr;
    wl_shm* mShm = nullptr;
    zwlr_layer_shell_v1* mLayerShell = nullptr;
    uint32_t mLayerShellVersion = 0;
    wp_viewporter* mViewporter = nullptr;
    wp_fractional_scale_manager_v1* mFractionalScale = nullptr;
    zxdg_output_manager_v1* mXdgOutputs = nullptr;
    wl_seat* mSeat = nullptr;
    wl_pointer* mPointerDevice = nullptr;
    wl_keyboard* mKeyboard = nullptr;
    zwp_relative_pointer_manager_v1* mRelativePointers = nullptr;
    zwp_relative_pointer_v1* mRelativePointer = nullptr;
    std::vector<std::unique_ptr<Output>> mOutputs;
    std::unique_ptr<QSocketNotifier> mNotifier;

    LayerSurface* mPointerFocus = nullptr;
    LayerSurface* mKeyboardFocus = nullptr;
    QPointF mPointerLocal;
    QPoint mPointer;
    // While a button is held: where the pointer is on the desktop.
    int mButtonsHeld = 0;
    HeldPointer mHeld;
    // Motion of the present pointer frame not yet handed to the surface.
    bool mMotionPending = false;
    Qt::KeyboardModifiers mModifiers;
    // Wheel steps of the present pointer frame, in wheel units (120 a line).
    int mWheelUnits = 0;
    double mWheelDistance = 0.0;
};

// The program's connection while layer surfaces carry the widget; null otherwise.
WaylandClient* waylandClient();
// Hands the connection to the program (chosen at start-up).
void adoptWaylandClient(std::unique_ptr<WaylandClient> client);
