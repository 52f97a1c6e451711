#pragma once
// Which desktop layer carries the widget's picture: a layer surface of the compositor's layer
// shell, on a Wayland connection of the program's own, or an X11 window (directly or through
// XWayland). Chosen once, before the application object exists; the forms' surfaces are then
// made for the layer chosen, here and nowhere else.

#include "graphics/surface/desktopSurface.h"

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class FormContent;

enum class DesktopLayer { X11, LayerShell };

// The environment variable that forces a layer: "layer-shell" or "x11".
inline constexpr const char* kDesktopLayerVariable = "ZAVOZI_DESKTOP_LAYER";

// The layer a value of the variable asks for; nothing for an empty or unknown value.
std::optional<DesktopLayer> requestedDesktopLayer(const QByteArray& value);

// Decides, once: the layer asked for by the variable, else the layer shell when a Wayland
// compositor offers it, else X11. A layer shell asked for but not offered falls back to X11 and
// says so on standard error.
DesktopLayer chooseDesktopLayer();

// "layer-shell (Wayland)" or "X11": what the program tells its users.
QString desktopLayerName(DesktopLayer layer);

// A surface of the layer chosen (X11 before the choice) for a form of that size, showing the
// content.
std::unique_ptr<DesktopSurface> createDesktopSurface(FormContent& content, const QString& caption,
                                                     QSize size);

// Where the pointer was last seen on the desktop, in the layout's coordinates: from the layer
// surfaces when they carry the widget (the X server does not see the pointer over them), else
// from the X server.
QPoint pointerOnDesktop();
