#include "virtualDisplay.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Windows are drawn off-screen, except for the suites that ask for a real X server: they get
    // a virtual one of their own, or stay off-screen and skip where there is none.
    VirtualDisplay display;
    if (qEnvironmentVariable("ZAVOZI_TEST_DISPLAY") == QLatin1String("xvfb") && display.start()) {
        qputenv("DISPLAY", display.name());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qunsetenv("WAYLAND_DISPLAY");
        if (display.windowManager()) qputenv("ZAVOZI_TEST_WINDOW_MANAGER", "1");
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
