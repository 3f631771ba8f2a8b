#pragma once
// A main window over a data folder of its own (so no recovery file of the user's is read or
// left), with its message boxes answered by the test.

#include <QPointer>
#include <QString>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

#include "main_window/main_window.h"
#include "support/data_home.h"
#include "support/scripted_dialogs.h"

namespace korv_test {

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        data_home.emplace(dir.filePath(QStringLiteral("data")));
        window = new main_window::MainWindow;
        alive = window;
    }
    void TearDown() override {
        delete alive.data();
        data_home.reset();
    }

    QTemporaryDir dir;
    std::optional<ScopedDataHome> data_home;
    test_support::ScriptedDialogs dialogs;
    main_window::MainWindow* window = nullptr; // valid while `alive` is set
    QPointer<main_window::MainWindow> alive;
};

} // namespace korv_test
