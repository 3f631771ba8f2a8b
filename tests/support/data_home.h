#pragma once
// Where the program's data folder (files::app_data_dir(), the recovery file's home) points
// during a test. Linux follows XDG_DATA_HOME, as the program does; Windows reads AppData
// from the user's profile, so there the tests name the folder through KORV_DATA_DIR.

#include <QString>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <cstdlib>
#include <string>
#endif

namespace korv_test {

// Sets a variable to any text. On Windows, qputenv's bytes pass through the ANSI code page,
// which has no Vietnamese letters; the wide call keeps them.
inline void set_environment(const char* name, const QString& value) {
#ifdef Q_OS_WIN
    _wputenv_s(QString::fromLatin1(name).toStdWString().c_str(), value.toStdWString().c_str());
#else
    qputenv(name, value.toUtf8());
#endif
}

#ifdef Q_OS_WIN
inline constexpr const char* DATA_HOME_VARIABLE = "KORV_DATA_DIR";
#else
inline constexpr const char* DATA_HOME_VARIABLE = "XDG_DATA_HOME";
#endif

// Points the data folder below `dir` until destroyed.
class ScopedDataHome {
public:
    explicit ScopedDataHome(const QString& dir)
        : saved_(qEnvironmentVariable(DATA_HOME_VARIABLE)) {
        set_environment(DATA_HOME_VARIABLE, dir);
    }
    ~ScopedDataHome() { set_environment(DATA_HOME_VARIABLE, saved_); }
    ScopedDataHome(const ScopedDataHome&) = delete;
    ScopedDataHome& operator=(const ScopedDataHome&) = delete;

private:
    QString saved_;
};

} // namespace korv_test
