/*
 * Names the running system version from the platform's version query, and decides from that name
 * whether the classic look is offered.
 */
#include "platform/windowsVersion.h"

#include "core/globals.h"
#include "platform/platform.h"

#include <QStringList>

QString GetWindowsVersion()
{
    QString name;
    VersionInfo v;
    // On a failed query the message itself is returned, and fTestClassicThemeCapable stores it and
    // answers false.
    if (!platform().versionQuery(v)) {
        return QStringLiteral("Unable to identify your version of Windows.");
    }
    switch (v.platformId) {
    case 0: name = QStringLiteral("Win32s on Windows 3.1"); break;
    case 1:
        // With platform 1, minor 0 gives "Windows 95", 90 gives "Windows Me", any other "Windows
        // 98".
        name = v.minor == 0    ? QStringLiteral("Windows 95")
               : v.minor == 90 ? QStringLiteral("Windows Me")
                               : QStringLiteral("Windows 98");
        break;
    case 2:
        // An NT major/minor pair not listed falls back to plain "Windows NT".
        if (v.major == 3) name = QStringLiteral("Windows NT 3.5");
        else if (v.major == 4) name = QStringLiteral("Windows NT 4.0");
        else if (v.major == 5 && v.minor == 0) name = QStringLiteral("Windows 2000");
        else if (v.major == 5 && v.minor == 1) name = QStringLiteral("Windows XP");
        else if (v.major == 5 && v.minor == 2) name = QStringLiteral("Windows Server 2003");
        else if (v.major == 6 && v.minor == 0) name = QStringLiteral("Windows Vista");
        else if (v.major == 6 && v.minor == 1) name = QStringLiteral("Windows 7");
        else if (v.major == 6 && v.minor == 2) name = QStringLiteral("Windows 8");
        else if (v.major == 6 && v.minor == 3) name = QStringLiteral("Windows 8.1");
        else name = QStringLiteral("Windows NT");
        break;
    // An unknown platform leaves the name empty, so an empty string is returned.
    default: break;
    }
    return name;
}

bool fTestClassicThemeCapable()
{
    bool capable = false;
    // The global is set on every call, before the test, whatever the answer.
    gblWindowsVersionName = GetWindowsVersion();
    static const QStringList classic = {
        QStringLiteral("Windows NT 4.0"), QStringLiteral("Windows 2000"),
        QStringLiteral("Windows XP"),     QStringLiteral("Windows Server 2003"),
        QStringLiteral("Windows Vista"),  QStringLiteral("Windows 7")};
    // Exact string match: "Windows NT 3.5", "Windows 8", "Windows 8.1", the 9x names and an empty
    // name all give false.
    capable = classic.contains(gblWindowsVersionName);
    return capable;
}
