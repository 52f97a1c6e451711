#pragma once
// How long the hide command hides the widget.

#include <QString>
#include <QtGlobal>

#include <optional>

// The minutes for a hidingTime setting: "0" to "5" give 1, 5, 10, 20, 30 and 60; any other text
// gives nothing.
std::optional<qint16> hidingMinutesFor(const QString& hidingTime);

// Sets gblHidingMinutes from gblHidingTime; a text without minutes leaves it as it is.
void setHidingTime();
