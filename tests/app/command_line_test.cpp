/*
 * Checks how the program's arguments become one decision: run, show help or the version, export a
 * case, or refuse. The tests are mostly tables whose rows give the arguments, the expected action
 * and the argument blamed for a refusal, each passed through read_command_line without the
 * program's own name. The rest checks the usage and misuse texts, and that console output is
 * written as UTF-8.
 */
#include "app/command_line.h"
#include "app/console.h"

#include <QByteArray>

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using app::CommandAction;

// An option's value is skipped together with the option: "offscreen" after -platform passes, while
// a bare "file.txt" is refused. Options match in exact case, so --HELP is a misuse.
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
        // Names the row in a failure, since every row fails at the same source lines.
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const app::CommandLine got = app::read_command_line(c.args);
        EXPECT_EQ(got.action, c.action);
        // Compared for accepted rows too: they must blame nothing.
        EXPECT_EQ(got.offending, QString::fromUtf8(c.offending));
    }
}

// A .ctt suffix in either case is enough, and those files are never created here. Without the
// suffix the file must exist, so the missing .txt is blamed. A second case file is blamed rather
// than the first, a leading dash makes even "-a.ctt" an option, and --version after a case file
// drops the file from the result.
TEST(CommandLine, OneCaseFileByItsSuffixOrAsAnExistingFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file manager may pass a case recognised by its content, under any name.
    const QString unsuffixed = QDir(dir.path()).filePath(QStringLiteral("vu viec"));
    QFile file(unsuffixed);
    // Opening for writing creates the file. It stays empty and is still accepted, so its content
    // is not judged at this stage.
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

// --with-alternatives may stand before or after --export, but is refused without it. With too few
// paths the blame falls on --export itself; with too many, on the first extra argument, here
// "c.pdf" or the second --export.
TEST(CommandLine, ExportTakesTheCaseFileAndTheDocument) {
    const struct {
        QStringList args;
        CommandAction action{};
        const char* offending{};
        const char* case_path{};
        const char* target_path{};
        bool alternatives{};
    } cases[] = {
        {{"--export", "vụ việc.ctt", "kết luận.pdf"}, CommandAction::Export, "", "vụ việc.ctt",
         "kết luận.pdf", false},
        {{"--export", "a.ctt", "b.odt", "--with-alternatives"}, CommandAction::Export, "",
         "a.ctt", "b.odt", true},
        {{"-platform", "offscreen", "--with-alternatives", "--export", "a.ctt", "b.pdf"},
         CommandAction::Export, "", "a.ctt", "b.pdf", true},
        // Both paths are needed, once.
        {{"--export", "a.ctt"}, CommandAction::Misuse, "--export", "", "", false},
        {{"--export"}, CommandAction::Misuse, "--export", "", "", false},
        {{"--export", "a.ctt", "b.pdf", "c.pdf"}, CommandAction::Misuse, "c.pdf", "", "", false},
        {{"--export", "a.ctt", "b.pdf", "--export", "c.ctt", "d.pdf"}, CommandAction::Misuse,
         "--export", "", "", false},
        {{"--with-alternatives"}, CommandAction::Misuse, "--with-alternatives", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const app::CommandLine got = app::read_command_line(c.args);
        EXPECT_EQ(got.action, c.action);
        EXPECT_EQ(got.offending, QString::fromUtf8(c.offending));
        // The paths and the flag have a meaning only for an export, so the empty ones in the
        // misuse rows are not compared.
        if (c.action != CommandAction::Export)
            continue;
        EXPECT_EQ(got.case_path, QString::fromUtf8(c.case_path));
        EXPECT_EQ(got.target_path, QString::fromUtf8(c.target_path));
        EXPECT_EQ(got.include_alternatives, c.alternatives);
    }
}

TEST(CommandLine, MisuseNamesTheArgumentAndShowsTheUsage) {
    const QString text = app::misuse_text(QStringLiteral("--bogus"));
    EXPECT_TRUE(text.contains(QStringLiteral("\"--bogus\"")));
    // The whole usage text must come last, so the line naming the argument stands before it.
    EXPECT_TRUE(text.endsWith(app::usage_text()));
    for (const char* option : {"--help", "--version", "--export", "--with-alternatives", "-platform"})
        EXPECT_TRUE(app::usage_text().contains(QLatin1String(option))) << option;
}

} // namespace

namespace {

// The usage text reaches the terminal as UTF-8 on every system, whatever the code page.
TEST(ConsoleText, WrittenAsUtf8) {
    // A temporary file is opened in binary mode, so "\n" is not turned into "\r\n" on Windows and
    // the bytes can be compared exactly. It is deleted when closed.
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    const QString text = QStringLiteral("Cách dùng: cong-thuong-tich [TÙY CHỌN]\nTùy chọn:\n");
    app::write_console(f, text);
    // Going from writing to reading on one stream needs a repositioning call, which also flushes
    // what was written.
    std::rewind(f);
    QByteArray read(256, '\0');
    // Cut to the number of bytes read, or the zero padding would break the comparison. The sample
    // text must stay within 256 bytes, as anything longer would be cut off here.
    read.resize(static_cast<qsizetype>(std::fread(read.data(), 1, 256, f)));
    std::fclose(f);
    EXPECT_EQ(read, text.toUtf8());
    EXPECT_EQ(QString::fromUtf8(read), text);
}

} // namespace
