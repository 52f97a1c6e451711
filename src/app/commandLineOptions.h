#pragma once
// The arguments the program takes: none, or "unhide", which starts it; --help and --version,
// which it answers without starting; anything else is refused with the usage text. Answers come
// before any display is opened or the settings file is touched.

#include <QString>
#include <QStringList>

#include <optional>

// What the program says and the status it ends with, instead of starting.
struct CommandLineAnswer {
    int status = 0;
    QString standardOutput;
    QString standardError;
};

// The answer for the arguments after the program's path, or nothing when the program starts
// (no argument, or "unhide" alone, which the start-up routine handles).
std::optional<CommandLineAnswer> answerWithoutStarting(const QStringList& arguments);
