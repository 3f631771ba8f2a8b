#include "shell/startup.h"

#include <QByteArray>
#include <QImageReader>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace shell {

bool IMAGE_LIBRARY_AVAILABLE = false;
bool PDF_FACILITY_AVAILABLE = false;

bool probe_image_library() {
    IMAGE_LIBRARY_AVAILABLE =
        QImageReader::supportedImageFormats().contains(QByteArrayLiteral("png"));
    return IMAGE_LIBRARY_AVAILABLE;
}

void set_windows_app_user_model_id() {
#ifdef Q_OS_WIN
    // Looked up at run time: the call is missing on very old systems, and a failure only
    // leaves the default taskbar grouping.
    using SetId = HRESULT(WINAPI*)(PCWSTR);
    if (HMODULE shell32 = LoadLibraryW(L"shell32.dll")) {
        auto fn = reinterpret_cast<SetId>(reinterpret_cast<void*>(
            GetProcAddress(shell32, "SetCurrentProcessExplicitAppUserModelID")));
        if (fn != nullptr)
            fn(APP_USER_MODEL_ID);
    }
#endif
}

} // namespace shell
