#include "app/app_identity.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace app {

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

} // namespace app
