#include "app/command_line.h"

#include <QCoreApplication>

#include <korv/version.h>

namespace app {

namespace {

bool is_qt_option_with_value(const QString& arg) {
    return arg == QLatin1String("-platform") || arg == QLatin1String("-display") ||
           arg == QLatin1String("-style");
}

CommandLine only(CommandAction action, const QString& offending = {}) {
    CommandLine command;
    command.action = action;
    command.offending = offending;
    return command;
}

} // namespace

CommandLine read_command_line(const QStringList& args) {
    CommandLine exporting;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help"))
            return only(CommandAction::Help);
        if (arg == QLatin1String("-V") || arg == QLatin1String("--version"))
            return only(CommandAction::Version);
        if (is_qt_option_with_value(arg) && i + 1 < args.size()) {
            ++i;
            continue;
        }
        if (arg == QLatin1String("--export") && exporting.action == CommandAction::Run) {
            if (i + 2 >= args.size())
                return only(CommandAction::Misuse, arg);
            exporting.action = CommandAction::Export;
            exporting.case_path = args[i + 1];
            exporting.target_path = args[i + 2];
            i += 2;
            continue;
        }
        if (arg == QLatin1String("--with-alternatives")) {
            exporting.include_alternatives = true;
            continue;
        }
        // The program takes no file or other argument.
        return only(CommandAction::Misuse, arg);
    }
    if (exporting.include_alternatives && exporting.action != CommandAction::Export)
        return only(CommandAction::Misuse, QStringLiteral("--with-alternatives"));
    return exporting;
}

CommandLine read_command_line(int argc, char* argv[]) {
    const QCoreApplication core(argc, argv);
    return read_command_line(QCoreApplication::arguments().mid(1));
}

QString usage_text() {
    return QStringLiteral("Cách dùng: cong-thuong-tich [TÙY CHỌN]\n"
                          "       cong-thuong-tich --export VỤ_VIỆC.ctt KẾT_LUẬN.pdf\n"
                          "Cộng lùi tỷ lệ tổn thương cơ thể theo Thông tư 22/2019/TT-BYT.\n"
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
