#pragma once

#include <QString>

// Plays a sound of "\resources\sounds\" without waiting, when sounds are on and the file exists.
void playCommandSound(const QString& fileName);
