/*
 * Splits a command text into arguments in one pass. The flag inArgument says whether anything
 * since the last blank forms an argument, and quoted says whether a double quote is open.
 */
#include "platform/execLine.h"

namespace {

bool escapableInQuotes(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
           c == QLatin1Char('\\');
}

} // namespace

std::optional<QStringList> splitExecLine(const QString& text)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < text.size() &&
                       escapableInQuotes(text.at(i + 1))) {
                // Inside quotes, \$ adds a plain $ and consumes both characters, while a backslash
                // before any other character, as in \n, is kept as typed.
                current += text.at(++i);
            } else {
                current += c;
            }
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inArgument) arguments.append(current);
            current.clear();
            inArgument = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inArgument = true; // "" is an empty argument
        } else {
            current += c;
            inArgument = true;
        }
    }
    // A quote left open, as in a "b, rejects the whole text rather than guessing where it ends.
    if (quoted) return std::nullopt;
    if (inArgument) arguments.append(current);
    return arguments;
}
