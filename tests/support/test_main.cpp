// Shared main of every test binary: headless Qt, then GoogleTest. The widget tests get a
// QApplication, the layers below them a QGuiApplication.
#ifdef KORV_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#include <QTemporaryDir>

#include "translations/qt_translation.h"
#include "support/data_home.h"

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    // gtest_discover_tests may run the binary outside ctest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's own screen, 800 × 600, is smaller than the design's windows,
    // which would be cut down to it; a common desktop screen stands in, unless the test
    // names a screen configuration of its own.
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen"))
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" KORV_TEST_SCREENS "/desktop-1920x1080.json");
    // The program writes its recovery file into the user's data folder; tests get their own.
    QTemporaryDir data_home;
    if (data_home.isValid())
        korv_test::set_environment(korv_test::DATA_HOME_VARIABLE, data_home.path());
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    // As the program does: tests see Qt's own texts in Vietnamese.
    translations::install_qt_translation(app);
    return RUN_ALL_TESTS();
}
