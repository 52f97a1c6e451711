#include "app/commandLineOptions.h"

#define ZAVOZI_TEXT(x) #x
#define ZAVOZI_NUMBER(x) ZAVOZI_TEXT(x)

namespace {

constexpr const char* kVersion = ZAVOZI_NUMBER(ZAVOZI_VERSION_MAJOR) "." ZAVOZI_NUMBER(
    ZAVOZI_VERSION_MINOR) "." ZAVOZI_NUMBER(ZAVOZI_VERSION_PATCH);

} // namespace

std::optional<QString> informationalOutput(const QString& arguments)
{
    if (arguments == QLatin1String("--version"))
        return QStringLiteral("Zavozi %1\n").arg(QLatin1String(kVersion));
    if (arguments == QLatin1String("--help"))
        return QStringLiteral(
            "Usage: zavozi [unhide]\n"
            "A desktop widget showing a planet; right-click it for its menu.\n"
            "\n"
            "  unhide     ask the running copy to show its hidden widget again, then end\n"
            "  --help     show this text and end\n"
            "  --version  show the version number and end\n"
            "\n"
            "Settings are kept in $XDG_CONFIG_HOME/Zavozi/settings.ini (~/.config when unset).\n");
    return std::nullopt;
}
