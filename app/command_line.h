#pragma once
// The program's command line, read before any window system is touched, so that --help and
// --version work without a display.

#include <QString>
#include <QStringList>

namespace app {

enum class CommandAction { Run, Help, Version, Export, Misuse };

struct CommandLine {
    CommandAction action = CommandAction::Run;
    QString offending; // the argument that was not understood, for Misuse
    QString case_file; // the case to open at start, for Run; empty for none
    // For Export: the case file read, the document written (.pdf or .odt), and whether the
    // results of another order or of rounding each step are added for reference.
    QString case_path;
    QString target_path;
    bool include_alternatives = false;
};

// `args` without the program name. Qt's own window-system options that take a value
// (-platform, -display, -style) are left to Qt. One other argument is a case file to open
// when it ends in ".ctt" or names an existing file (a file manager may pass a case by its
// content alone); anything else, or a second file, is a misuse.
CommandLine read_command_line(const QStringList& args);
// The process's own arguments, decoded by Qt as QCoreApplication::arguments() gives them
// (the system's wide command line on Windows). Call it before any QCoreApplication exists:
// it makes a core one for the reading, which needs no display.
CommandLine read_command_line(int argc, char* argv[]);

QString usage_text();
QString version_text();
// The message for a misuse: what was not understood, then the usage.
QString misuse_text(const QString& offending);

// Exit statuses: Misuse exits with 2, as command-line tools do for wrong usage; an export
// whose case file is refused or whose document cannot be written exits with 1.
inline constexpr int EXIT_MISUSE = 2;
inline constexpr int EXIT_EXPORT_FAILED = 1;

} // namespace app
