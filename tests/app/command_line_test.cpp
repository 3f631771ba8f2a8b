#include "app/command_line.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using app::CommandAction;

TEST(CommandLine, HelpVersionQtOptionsAndMisuse) {
    const struct {
        QStringList args;
        CommandAction action{};
        const char* offending{};
    } cases[] = {
        {{}, CommandAction::Run, ""},
        {{"--help"}, CommandAction::Help, ""},
        {{"-h"}, CommandAction::Help, ""},
        {{"--version"}, CommandAction::Version, ""},
        {{"-V"}, CommandAction::Version, ""},
        // Qt's window-system options pass with their values.
        {{"-platform", "offscreen", "-style", "Fusion"}, CommandAction::Run, ""},
        {{"-display", ":1", "--version"}, CommandAction::Version, ""},
        // The first argument decides; a value-taking option without its value is a misuse.
        {{"--bogus", "--help"}, CommandAction::Misuse, "--bogus"},
        {{"--help", "--bogus"}, CommandAction::Help, ""},
        {{"-platform"}, CommandAction::Misuse, "-platform"},
        {{"file.txt"}, CommandAction::Misuse, "file.txt"},
        {{"--HELP"}, CommandAction::Misuse, "--HELP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const app::CommandLine got = app::read_command_line(c.args);
        EXPECT_EQ(got.action, c.action);
        EXPECT_EQ(got.offending, QString::fromUtf8(c.offending));
    }
}

TEST(CommandLine, OneCaseFileByItsSuffixOrAsAnExistingFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file manager may pass a case recognised by its content, under any name.
    const QString unsuffixed = QDir(dir.path()).filePath(QStringLiteral("vu viec"));
    QFile file(unsuffixed);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString missing_txt = QDir(dir.path()).filePath(QStringLiteral("khong-co.txt"));
    const struct {
        QStringList args;
        CommandAction action{};
        QString case_file;
        QString offending;
    } cases[] = {
        {{"vụ việc.ctt"}, CommandAction::Run, "vụ việc.ctt", ""},
        {{"HO-SO.CTT", "-platform", "xcb"}, CommandAction::Run, "HO-SO.CTT", ""},
        {{"-style", "Fusion", unsuffixed}, CommandAction::Run, unsuffixed, ""},
        {{missing_txt}, CommandAction::Misuse, "", missing_txt},
        {{"a.ctt", "b.ctt"}, CommandAction::Misuse, "", "b.ctt"},
        {{"-a.ctt"}, CommandAction::Misuse, "", "-a.ctt"},
        {{"a.ctt", "--version"}, CommandAction::Version, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const app::CommandLine got = app::read_command_line(c.args);
        EXPECT_EQ(got.action, c.action);
        EXPECT_EQ(got.case_file, c.case_file);
        EXPECT_EQ(got.offending, c.offending);
    }
    EXPECT_TRUE(app::usage_text().contains(QStringLiteral("TỆP.ctt")));
}

TEST(CommandLine, MisuseNamesTheArgumentAndShowsTheUsage) {
    const QString text = app::misuse_text(QStringLiteral("--bogus"));
    EXPECT_TRUE(text.contains(QStringLiteral("\"--bogus\"")));
    EXPECT_TRUE(text.endsWith(app::usage_text()));
    for (const char* option : {"--help", "--version", "-platform"})
        EXPECT_TRUE(app::usage_text().contains(QLatin1String(option))) << option;
}

} // namespace
