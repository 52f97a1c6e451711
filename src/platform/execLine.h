#pragma once
// A command text split into a program and its arguments by the quoting of a desktop entry's
// Exec key, so that commands read the same here as in the application menus.

#include <QStringList>

#include <optional>

// Blanks and tabs separate arguments; inside double quotes they do not, and a backslash makes
// the next " ` $ or \ plain. Outside quotes every other character, the backslash included, is
// plain (a path written with backslashes keeps them). No field code is expanded: there are no
// files to hand over. Nothing when a quote is left open; an empty list for a blank text.
std::optional<QStringList> splitExecLine(const QString& text);
