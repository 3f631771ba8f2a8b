#include "app/command_line.h"
#include "app/console.h"

#include <QByteArray>

#include <cstdio>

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

TEST(CommandLine, MisuseNamesTheArgumentAndShowsTheUsage) {
    const QString text = app::misuse_text(QStringLiteral("--bogus"));
    EXPECT_TRUE(text.contains(QStringLiteral("\"--bogus\"")));
    EXPECT_TRUE(text.endsWith(app::usage_text()));
    for (const char* option : {"--help", "--version", "-platform"})
        EXPECT_TRUE(app::usage_text().contains(QLatin1String(option))) << option;
}

} // namespace

namespace {

// The usage text reaches the terminal as UTF-8 on every system, whatever the code page.
TEST(ConsoleText, WrittenAsUtf8) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    const QString text = QStringLiteral("Cách dùng: cong-thuong-tich [TÙY CHỌN]\nTùy chọn:\n");
    app::write_console(f, text);
    std::rewind(f);
    QByteArray read(256, '\0');
    read.resize(static_cast<qsizetype>(std::fread(read.data(), 1, 256, f)));
    std::fclose(f);
    EXPECT_EQ(read, text.toUtf8());
    EXPECT_EQ(QString::fromUtf8(read), text);
}

} // namespace
