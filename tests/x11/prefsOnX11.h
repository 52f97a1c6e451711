/*
 * Extends the Prefs fixture so each test is skipped unless Qt runs on xcb, a window manager was
 * announced through ZAVOZI_TEST_WINDOW_MANAGER, and xdotool is found. pointer() runs xdotool with
 * the given arguments.
 */
#pragma once
// The preferences window on a real X server with a window manager, driven by xdotool.

#include "../prefs/prefsFixture.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

class PrefsOnX11 : public Prefs {
protected:
    void SetUp() override
    {
        // Runs before any skip check, because gtest still calls TearDown after a skip in SetUp.
        Prefs::SetUp();
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "no X server (Xvfb is not installed): these tests need one";
        if (!qEnvironmentVariableIsSet("ZAVOZI_TEST_WINDOW_MANAGER"))
            GTEST_SKIP() << "no window manager (openbox is not installed)";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "xdotool is not installed: it moves the pointer";
    }

    static bool pointer(const QStringList& arguments)
    {
        // Returns true only when xdotool exits with 0; execute gives -2 when it cannot start and
        // -1 when it crashes.
        return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
    }
};
