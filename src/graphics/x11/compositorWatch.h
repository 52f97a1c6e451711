#pragma once
// Whether a compositing manager shows per-pixel alpha on the widget's screen, kept up to date by
// the X server: a compositor owns the selection _NET_WM_CM_S<screen> while it runs, and the
// server tells of every new owner and of the owner going away (XFixes). The answer is kept, so
// no paint waits for the server. Off X11 the answer is always yes, and nothing changes.

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <xcb/xcb.h>

class CompositorWatch final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // The one watch of the application object, made on first use and gone with the application.
    static CompositorWatch& instance();

    bool composited() const { return mComposited; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    // A compositor came or went.
    void changed(bool composited);

private:
    CompositorWatch();
    ~CompositorWatch() override;

    bool mComposited = true;
    xcb_atom_t mSelection = XCB_ATOM_NONE;
    // The type of XFixes' selection events on this connection; 0 without the extension.
    uint8_t mSelectionNotify = 0;
};
