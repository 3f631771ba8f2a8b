#pragma once
// Where the program's data folder (QStandardPaths::AppDataLocation, the recovery file's
// home) points during a test. Linux follows XDG_DATA_HOME; Windows reads the known folder
// of the real profile, so the tests run Qt's standard paths in test mode, which puts them
// under the home folder, and move that home (USERPROFILE) instead.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace korv_test {

#ifdef Q_OS_WIN
inline constexpr const char* DATA_HOME_VARIABLE = "USERPROFILE";
#else
inline constexpr const char* DATA_HOME_VARIABLE = "XDG_DATA_HOME";
#endif

// Points the data folder below `dir` until destroyed.
class ScopedDataHome {
public:
    explicit ScopedDataHome(const QString& dir) : saved_(qgetenv(DATA_HOME_VARIABLE)) {
        qputenv(DATA_HOME_VARIABLE, dir.toUtf8());
    }
    ~ScopedDataHome() { qputenv(DATA_HOME_VARIABLE, saved_); }
    ScopedDataHome(const ScopedDataHome&) = delete;
    ScopedDataHome& operator=(const ScopedDataHome&) = delete;

private:
    QByteArray saved_;
};

} // namespace korv_test
