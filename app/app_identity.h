#pragma once
// The program's identity towards the desktop.

namespace app {

inline constexpr const wchar_t* APP_USER_MODEL_ID = L"qx58.giamdinhvn.vantrelapp";

// Sets the Windows taskbar identity; does nothing elsewhere.
void set_windows_app_user_model_id();

} // namespace app
