#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Windows are drawn off-screen: no test ever needs a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
