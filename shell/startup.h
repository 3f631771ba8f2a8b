#pragma once
// Process set-up that runs before the first window exists.

namespace shell {

inline constexpr const wchar_t* APP_USER_MODEL_ID = L"qx58.giamdinhvn.vantrelapp";

// True when PNG decoding and the Lanczos resampler can be used; set by probe_image_library.
extern bool IMAGE_LIBRARY_AVAILABLE;
// True when the PDF engine can be used; set by the document viewer's probe at start.
extern bool PDF_FACILITY_AVAILABLE;

// Probes PNG decoding; sets and returns IMAGE_LIBRARY_AVAILABLE.
bool probe_image_library();

// Sets the Windows taskbar identity; does nothing elsewhere.
void set_windows_app_user_model_id();

} // namespace shell
