#pragma once
// The image threads started before the first window exists, and the probe of PNG decoding.

namespace imaging {

// True when PNG decoding and the Lanczos resampler can be used; set by probe_image_library.
extern bool image_library_available;
// Probes PNG decoding; sets and returns image_library_available.
bool probe_image_library();

// Starts the threads of Qt's global pool now, while they can be created, and keeps them
// for the program's life: Qt's image code gives the pool parts of its work and waits for
// them, and a thread that fails to start later (short of memory or of threads) would make
// that wait endless. Returns how many were started. With 0 the program's own pictures are
// still converted and drawn (imaging/serial_image.h), but Qt's drawing of a large gradient or
// scaled image elsewhere may still wait on the pool.
int prepare_image_threads();

} // namespace imaging
