/*
 * Decides the desktop layer once per process from the environment variable and the Wayland
 * compositor's offer, keeps the decision in a function-local static, and builds every form's
 * surface for it. Until chooseDesktopLayer runs, chosen() holds X11, so a surface made earlier is
 * an X11 window. A layer-shell choice hands the Wayland connection to adoptWaylandClient, and
 * createDesktopSurface and pointerOnDesktop read it back through waylandClient().
 */
#include "graphics/surface/desktopLayer.h"

#include "graphics/layershell/layerSurface.h"
#include "graphics/layershell/waylandClient.h"
#include "graphics/x11/x11Surface.h"

#include <QCursor>
#include <QTextStream>

namespace {

DesktopLayer& chosen()
{
    static DesktopLayer layer = DesktopLayer::X11;
    return layer;
}

} // namespace

std::optional<DesktopLayer> requestedDesktopLayer(const QByteArray& value)
{
    // Surrounding space and case are ignored: " X11\n" asks for x11.
    const QByteArray name = value.trimmed().toLower();
    if (name == "layer-shell") return DesktopLayer::LayerShell;
    if (name == "x11") return DesktopLayer::X11;
    return std::nullopt;
}

DesktopLayer chooseDesktopLayer()
{
    static bool decided = false;
    // Later calls return the stored choice without probing Wayland again.
    if (decided) return chosen();
    decided = true;
    const QByteArray value = qgetenv(kDesktopLayerVariable);
    const std::optional<DesktopLayer> asked = requestedDesktopLayer(value);
    // An empty variable chooses quietly; an unknown value such as "wayland" is reported, then the
    // layer is chosen as if unset.
    if (!value.isEmpty() && !asked)
        QTextStream(stderr) << kDesktopLayerVariable << "=" << value
                            << " names no desktop layer (layer-shell or x11); choosing one."
                            << Qt::endl;
    // Asking for x11 skips the Wayland probe entirely.
    if (asked == DesktopLayer::X11) return chosen() = DesktopLayer::X11;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::unique_ptr<WaylandClient> client = WaylandClient::connectToCompositor();
        // All four are needed for a layer surface; when any is missing, the client is destroyed as
        // the block ends and X11 is used.
        if (client && client->offersLayerShell() && client->compositor() && client->shm()) {
            adoptWaylandClient(std::move(client));
            return chosen() = DesktopLayer::LayerShell;
        }
    }
    // Only a layer shell explicitly asked for reports the fallback; an automatic fallback stays
    // silent.
    if (asked == DesktopLayer::LayerShell)
        QTextStream(stderr) << "No Wayland compositor with the layer shell answers here; the "
                               "widget is an X11 window."
                            << Qt::endl;
    return chosen() = DesktopLayer::X11;
}

QString desktopLayerName(DesktopLayer layer)
{
    return layer == DesktopLayer::LayerShell ? QStringLiteral("layer-shell (Wayland)")
                                             : QStringLiteral("X11");
}

std::unique_ptr<DesktopSurface> createDesktopSurface(FormContent& content, const QString& caption,
                                                     QSize size)
{
    switch (chosen()) {
    case DesktopLayer::LayerShell:
        // LayerShell is stored only after a client was adopted, so waylandClient() is expected to
        // be set here.
        return std::make_unique<LayerSurface>(*waylandClient(), content, caption, size);
    case DesktopLayer::X11: break;
    }
    return std::make_unique<X11Surface>(content, caption, size);
}

QPoint pointerOnDesktop()
{
    // The adopted Wayland client exists only when the layer shell was chosen; otherwise the X
    // server's cursor position is used.
    if (const WaylandClient* client = waylandClient()) return client->pointer();
    return QCursor::pos();
}
