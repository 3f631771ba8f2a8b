#include "app/console.h"

#include <QByteArray>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#endif

namespace app {

namespace {

#ifdef Q_OS_WIN
// Redirected output (a file, a pipe) already has a handle and is left alone.
bool has_handle(DWORD which) {
    const HANDLE h = GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

void join_parent_console(std::FILE* stream) {
    const bool is_out = stream == stdout;
    const bool is_err = stream == stderr;
    if (!is_out && !is_err)
        return;
    if (has_handle(is_out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE))
        return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED)
        return; // started from Explorer: no console to write to
    std::FILE* reopened = nullptr;
    freopen_s(&reopened, "CONOUT$", "w", stream);
    SetConsoleOutputCP(CP_UTF8);
}
#endif

} // namespace

void write_console(std::FILE* stream, const QString& text) {
#ifdef Q_OS_WIN
    join_parent_console(stream);
#endif
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace app
