/*
 * Turns the argument list into one CommandLine and supplies the texts for help, version and
 * misuse. The argc/argv overload lets Qt decode the arguments and hands them to the list overload,
 * which walks them once from left to right. Help, version or an argument it cannot place ends the
 * walk at once. Conflicts between options are judged after the walk, since options may come in any
 * order.
 */
#include "app/command_line.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <korv/version.h>

namespace app {

namespace {

bool is_qt_option_with_value(const QString& arg) {
    return arg == QLatin1String("-platform") || arg == QLatin1String("-display") ||
           arg == QLatin1String("-style");
}

// The suffix is enough without the file existing, so a missing a.ctt is still accepted here. A
// leading dash rules a name out even if such a file exists; ./-x.ctt gets through.
bool is_case_file(const QString& arg) {
    return !arg.startsWith(QLatin1Char('-')) &&
           (arg.endsWith(QLatin1String(".ctt"), Qt::CaseInsensitive) || QFileInfo(arg).isFile());
}

// Starts from a fresh CommandLine, so paths and flags gathered before are dropped.
CommandLine only(CommandAction action, const QString& offending = {}) {
    CommandLine command;
    command.action = action;
    command.offending = offending;
    return command;
}

} // namespace

CommandLine read_command_line(const QStringList& args) {
    CommandLine line;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help"))
            return only(CommandAction::Help);
        if (arg == QLatin1String("-V") || arg == QLatin1String("--version"))
            return only(CommandAction::Version);
        // As the last argument, without a value, the option falls through to the misuse at the end
        // of the loop.
        if (is_qt_option_with_value(arg) && i + 1 < args.size()) {
            ++i;
            continue;
        }
        // A second --export fails this test and ends as a misuse.
        if (arg == QLatin1String("--export") && line.action == CommandAction::Run) {
            // With three arguments and i at 0, 2 >= 3 is false and both paths are taken as they
            // stand, even with a leading dash; with two arguments it is a misuse.
            if (i + 2 >= args.size())
                return only(CommandAction::Misuse, arg);
            line.action = CommandAction::Export;
            line.case_path = args[i + 1];
            line.target_path = args[i + 2];
            i += 2;
            continue;
        }
        if (arg == QLatin1String("--with-alternatives")) {
            line.include_alternatives = true;
            continue;
        }
        if (line.case_file.isEmpty() && is_case_file(arg)) {
            line.case_file = arg;
            continue;
        }
        return only(CommandAction::Misuse, arg);
    }
    // Checked after the loop, so a.ctt is refused whether it stands before or after "--export
    // b.ctt c.pdf".
    if (line.action == CommandAction::Export && !line.case_file.isEmpty())
        return only(CommandAction::Misuse, line.case_file);
    if (line.include_alternatives && line.action != CommandAction::Export)
        return only(CommandAction::Misuse, QStringLiteral("--with-alternatives"));
    return line;
}

CommandLine read_command_line(int argc, char* argv[]) {
    // Lives only for this call: arguments() needs an application object, and this one must be gone
    // before the caller makes its own.
    const QCoreApplication core(argc, argv);
    return read_command_line(QCoreApplication::arguments().mid(1));
}

QString usage_text() {
    return QStringLiteral("Cách dùng: cong-thuong-tich [TÙY CHỌN] [TỆP.ctt]\n"
                          "       cong-thuong-tich --export VỤ_VIỆC.ctt KẾT_LUẬN.pdf\n"
                          "Cộng lùi tỷ lệ tổn thương cơ thể theo Thông tư 22/2019/TT-BYT.\n"
                          "Có TỆP.ctt thì mở vụ việc đó ngay khi chương trình khởi động.\n"
                          "\n"
                          "Tùy chọn:\n"
                          "  -h, --help          in hướng dẫn này rồi thoát\n"
                          "  -V, --version       in phiên bản rồi thoát\n"
                          "  --export VỤ_VIỆC.ctt KẾT_LUẬN.pdf|KẾT_LUẬN.odt\n"
                          "                      ghi bản kết luận giám định của tệp vụ việc\n"
                          "                      (PDF hoặc văn bản ODT, theo đuôi tệp) rồi\n"
                          "                      thoát, không mở cửa sổ\n"
                          "  --with-alternatives cùng --export: ghi thêm kết quả nếu sắp xếp\n"
                          "                      giảm dần hoặc làm tròn ở mỗi bước\n"
                          "  -platform TÊN       nền tảng cửa sổ của Qt (xcb, wayland, …)\n"
                          "  -display MÀN_HÌNH   màn hình X11 để mở cửa sổ\n"
                          "  -style KIỂU         kiểu giao diện của Qt\n");
}

QString version_text() {
    return QStringLiteral("cong-thuong-tich " KORV_VERSION "\n");
}

QString misuse_text(const QString& offending) {
    return QStringLiteral("cong-thuong-tich: không hiểu tham số \"%1\"\n\n").arg(offending) +
           usage_text();
}

} // namespace app
