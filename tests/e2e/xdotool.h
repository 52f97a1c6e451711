#pragma once
// Presses keys and moves the pointer on a virtual display, as a user would, through xdotool.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>

#include <cstdio>

inline bool xdotoolInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

// Runs xdotool on the virtual display to its end; false when it failed or found nothing. A search
// walks every window, and one destroyed under it (the preferences window is rebuilt at each
// opening) ends xdotool with BadWindow: that walk is run again.
inline bool xdotool(const QProcessEnvironment& environment, const QStringList& arguments)
{
    for (int attempt = 0;; ++attempt) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("xdotool"), arguments);
        const bool ended = process.waitForFinished(15000);
        const QByteArray errors = process.readAllStandardError();
        if (ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
            return true;
        if (!ended || attempt == 4 || !errors.contains("BadWindow")) {
            std::fputs(errors.constData(), stderr);
            return false;
        }
    }
}
