#pragma once
// Paths travel through the program in the system's form, with backslashes
// ("<program folder>\Resources\images\about.png"). They become real paths here, at one point.

#include <QString>

// The real path for a path in the system's form. On a case-sensitive file system each part that
// does not exist as written is matched without regard to letter case, as the system would; parts
// that match nothing are kept as written.
QString nativePath(const QString& systemPath);
