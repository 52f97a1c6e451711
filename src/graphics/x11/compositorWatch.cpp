#include "graphics/x11/compositorWatch.h"

#include "graphics/x11/xcbConnection.h"

#include <QCoreApplication>
#include <QPointer>

#include <xcb/xfixes.h>

#include <cstdlib>

CompositorWatch& CompositorWatch::instance()
{
    // Parented by the application object, so a later application object gets a watch of its own.
    static QPointer<CompositorWatch> watch;
    if (!watch) watch = new CompositorWatch;
    return *watch;
}

CompositorWatch::CompositorWatch() : QObject(QCoreApplication::instance())
{
    xcb_connection_t* c = x11::connection();
    if (!c) return;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(x11::screenNumber());
    mSelection = x11::atom(c, name.constData());

    // The events are asked for before the owner is read, so no change between the two is lost.
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (xfixes && xfixes->present) {
        // The client says which version it speaks before its first XFixes request.
        std::free(xcb_xfixes_query_version_reply(
            c, xcb_xfixes_query_version(c, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
            nullptr));
        mSelectionNotify = uint8_t(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY);
        xcb_xfixes_select_selection_input(
            c, x11::rootOf(c), mSelection,
            XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, mSelection), nullptr);
    mComposited = owner && owner->owner != XCB_NONE;
    std::free(owner);
}

CompositorWatch::~CompositorWatch()
{
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

bool CompositorWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (mSelectionNotify == 0 || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != mSelectionNotify) return false;
    const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
    if (notify->selection != mSelection) return false;
    const bool composited = notify->owner != XCB_NONE;
    if (composited != mComposited) {
        mComposited = composited;
        emit changed(composited);
    }
    // Qt watches the same selection for its own purposes.
    return false;
}
