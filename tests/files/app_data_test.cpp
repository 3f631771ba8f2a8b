/*
 * Pins where the application keeps its data: the platform's own data location when the environment
 * variable is unset, and the folder it names when it is set.
 */
#include "files/app_data.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "support/data_home.h"

namespace {

// Unset for the test, as on a user's machine; put back after.
class AppDataDir : public ::testing::Test {
protected:
    void SetUp() override { qunsetenv(files::DATA_DIR_VARIABLE); }
    void TearDown() override {
        // A null string means the variable was not set at all, which differs from set but empty,
        // so each state is restored as it was.
        if (saved_.isNull())
            qunsetenv(files::DATA_DIR_VARIABLE);
        else
            korv_test::set_environment(files::DATA_DIR_VARIABLE, saved_);
    }
    // Initialised when the fixture is constructed, before SetUp clears the variable; read any
    // later, the old value would be lost.
    const QString saved_ = qEnvironmentVariable(files::DATA_DIR_VARIABLE);
};

TEST_F(AppDataDir, TheUsersDataFolderUnlessAnotherIsNamed) {
    // Must come before the lookup, because the standard location ends in the application's name.
    QCoreApplication::setApplicationName(QStringLiteral("cong-thuong-tich"));
    const QString standard = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    EXPECT_EQ(files::app_data_dir(), standard);
    EXPECT_TRUE(standard.endsWith(QStringLiteral("/cong-thuong-tich"))) << standard.toStdString();
#ifdef Q_OS_WIN
    // Beside the user's other programs' settings, never in the program's folder.
    EXPECT_TRUE(standard.contains(QStringLiteral("/AppData/Roaming/"), Qt::CaseInsensitive))
        << standard.toStdString();
#endif
    korv_test::set_environment(files::DATA_DIR_VARIABLE, QStringLiteral("/tmp/Nguyễn Văn An/dữ liệu/"));
    // The trailing slash is dropped, and the accented letters and spaces come through unchanged.
    EXPECT_EQ(files::app_data_dir(), QStringLiteral("/tmp/Nguyễn Văn An/dữ liệu"));
}

} // namespace
