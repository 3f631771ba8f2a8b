// Shared main of every test binary: headless Qt, then GoogleTest.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    // gtest_discover_tests may run the binary outside ctest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program writes its recovery file into the user's data folder; tests get their own.
    QTemporaryDir data_home;
    if (data_home.isValid())
        qputenv("XDG_DATA_HOME", data_home.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
