#pragma once
// The options a desktop program answers without starting: --help and --version print to
// standard output and end before any display is opened or the settings file is touched.

#include <QString>

#include <optional>

// The text printed for the whole argument text `arguments`, or nothing when the program starts
// as usual (every other argument, "unhide" included, is the start-up routine's business).
std::optional<QString> informationalOutput(const QString& arguments);
