#pragma once
// A form shown as a layer surface of the compositor: anchored to the top-left corner of the
// output that holds its place, at margins that put it there, its content painted into
// shared-memory buffers, and taking the pointer only where the picture is painted. Pointer and
// keys reach the content as Qt events.

#include "graphics/surface/desktopSurface.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QString>

#include <deque>
#include <memory>
#include <vector>

struct wl_buffer;
struct wl_callback;
struct wl_output;
struct wl_surface;
struct wp_fractional_scale_v1;
struct wp_viewport;
struct zwlr_layer_surface_v1;

class FormContent;
class QWidget;
class WaylandClient;

class LayerSurface final : public QObject, public DesktopSurface {
    Q_OBJECT
public:
    LayerSurface(WaylandClient& client, FormContent& content, const QString& caption, QSize size);
    ~LayerSurface() override;

    // The place asked for, in the layout's coordinates.
    QPoint place() const override { return mPlace; }
    void setPlace(QPoint place) override;
    void setGeometry(QRect geometry) override;
    void setStacking(Stacking stacking) override;
    void show() override;
    void hide() override;
    bool isVisible() const override { return mWanted; }
    void requestRepaint() override;
    // A layer surface is part of the desktop: no task bar lists it, and it is not minimised but
    // shown or hidden.
    void setTaskbar(bool) override {}
    WindowState windowState() const override { return WindowState::Normal; }
    void setWindowState(WindowState) override {}
    // The region that takes the pointer, in the surface's own coordinates.
    QRegion inputRegion() const override { return mInput; }
    QWidget* window() const override;
    double scale() const;

    // From the connection: the pointer and keys on this surface.
    QPointF toDesktop(QPointF local) const;
    void pointerMoved(QPointF local, Qt::KeyboardModifiers modifiers);
    void pointerButton(QPointF local, Qt::MouseButton button, bool pressed,
                       Qt::KeyboardModifiers modifiers);
    void pointerLeft();
    void wheel(QPointF local, int units, Qt::KeyboardModifiers modifiers);
    void keyPressed(Qt::Key key, Qt::KeyboardModifiers modifiers);

private:
    struct Buffer {
        LayerSurface* owner = nullptr;
        wl_buffer* buffer = nullptr;
        uchar* pixels = nullptr;
        size_t bytes = 0;
        QSize size;
        bool busy = false;
    };
    struct Listeners;
    friend struct Listeners;

    void create();
    void destroy();
    void render();
    void placeOnOutput();
    void outputsChanged();
    // The output chosen for the place, with its area in the layout.
    wl_output* chooseOutput(QRect* area) const;
    Buffer* freeBuffer(QSize size);
    void dropBuffers();
    void noteApplied(wl_callback* callback);
    // The shape the last frame painted, in its buffer's pixels; takes effect with the frame.
    void setShape(const QRegion& bufferShape);

    WaylandClient& mClient;
    FormContent& mContent;
    // The form's window for the program's watchers, never shown: it hears of each frame.
    QPointer<QWidget> mStandIn;
    QSize mSize;
    QPoint mPlace;
    // The place the compositor has applied: pointer positions it sends are relative to it.
    QPoint mApplied;
    std::deque<std::pair<wl_callback*, QPoint>> mPlacing;
    Stacking mStacking = Stacking::Normal;
    bool mWanted = false;
    bool mConfigured = false;
    bool mRepaintQueued = false;
    bool mRenderWhenFree = false;

    wl_surface* mSurface = nullptr;
    zwlr_layer_surface_v1* mLayer = nullptr;
    wp_viewport* mViewport = nullptr;
    wp_fractional_scale_v1* mFractional = nullptr;
    wl_output* mOutput = nullptr;
    QRect mOutputArea;
    std::vector<wl_output*> mEntered;
    // The compositor's preferred scale in 120ths; 0 until it says.
    uint32_t mPreferredScale = 0;
    std::vector<std::unique_ptr<Buffer>> mBuffers;
    QRegion mShape;
    bool mShapeGiven = false;
    QRegion mInput;
    bool mInputChanged = true;

    Qt::MouseButtons mButtons;
    Qt::MouseButton mLastPressButton = Qt::NoButton;
    QPointF mLastPressPlace;
    QElapsedTimer mSinceLastPress;
};
