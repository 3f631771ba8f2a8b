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

// Starts the threads of Qt's global pool now, while they can be created, and keeps them
// for the program's life: Qt's image code gives the pool parts of its work and waits for
// them, and a thread that fails to start later (short of memory or of threads) would make
// that wait endless. Returns how many were started. With 0 the program's own pictures are
// still converted and drawn (shell/serial_image.h), but Qt's drawing of a large gradient or
// scaled image elsewhere may still wait on the pool.
int prepare_image_threads();

// Sets the Windows taskbar identity; does nothing elsewhere.
void set_windows_app_user_model_id();

} // namespace shell
