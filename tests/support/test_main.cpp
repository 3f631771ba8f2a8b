// Shared main of every test binary: headless Qt, then GoogleTest.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    // gtest_discover_tests may run the binary outside ctest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
