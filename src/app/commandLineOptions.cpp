/*
 * Decides from the arguments alone whether the program should answer and end instead of starting.
 * Only an empty list or a lone "unhide" lets start-up go on. Exactly "--version" or "--help" gets
 * text on standard output and status 0. Anything else gets a complaint and the usage on standard
 * error.
 */
#include "app/commandLineOptions.h"

// Two steps so that the version macro is expanded before it is turned into text; with one step the
// macro's own name would be quoted.
#define ZAVOZI_TEXT(x) #x
#define ZAVOZI_NUMBER(x) ZAVOZI_TEXT(x)

namespace {

constexpr const char* kVersion = ZAVOZI_NUMBER(ZAVOZI_VERSION_MAJOR) "." ZAVOZI_NUMBER(
    ZAVOZI_VERSION_MINOR) "." ZAVOZI_NUMBER(ZAVOZI_VERSION_PATCH);

QString usage()
{
    return QStringLiteral(
        "Usage: zavozi [unhide]\n"
        "A desktop widget showing a planet; right-click it for its menu.\n"
        "\n"
        "  unhide     ask the running copy to show its hidden widget again, then end\n"
        "  --help     show this text and end\n"
        "  --version  show the version number and end\n"
        "\n"
        "Settings are kept in $XDG_CONFIG_HOME/Zavozi/settings.ini (~/.config when unset).\n"
        "ZAVOZI_DESKTOP_LAYER=layer-shell or x11 chooses how the picture sits on a Wayland\n"
        "desktop; unset, the layer shell is used wherever the compositor offers it.\n");
}

} // namespace

std::optional<CommandLineAnswer> answerWithoutStarting(const QStringList& arguments)
{
    if (arguments.isEmpty() || arguments == QStringList{QStringLiteral("unhide")})
        return std::nullopt;
    if (arguments == QStringList{QStringLiteral("--version")})
        return CommandLineAnswer{0, QStringLiteral("Zavozi %1\n").arg(QLatin1String(kVersion)), {}};
    if (arguments == QStringList{QStringLiteral("--help")})
        return CommandLineAnswer{0, usage(), {}};

    // Said before the usage, so that a mistyped word is seen at once.
    const QString problem =
        arguments.size() > 1
            ? QStringLiteral("zavozi: one argument at most, not %1\n").arg(arguments.size())
            : QStringLiteral("zavozi: unknown argument \"%1\"\n").arg(arguments.first());
    // Status 2 with nothing on standard output; for example ["a", "b"] gives "one argument at
    // most, not 2" followed by the usage.
    return CommandLineAnswer{2, {}, problem + usage()};
}
