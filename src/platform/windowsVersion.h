#pragma once
// Which system version runs the program, and whether it offers the classic look.

#include <QString>

// The version's product name; "Unable to identify your version of Windows." when the query fails.
QString GetWindowsVersion();

// Stores the name in gblWindowsVersionName; true exactly for the versions with the classic look.
bool fTestClassicThemeCapable();
