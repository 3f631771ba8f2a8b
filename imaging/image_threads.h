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
// The pool holds at most IMAGE_THREADS threads of IMAGE_THREAD_STACK bytes each, on any machine.
int prepare_image_threads();

inline constexpr int IMAGE_THREADS = 4;
inline constexpr unsigned IMAGE_THREAD_STACK = 512u * 1024u;
inline constexpr int MALLOC_ARENAS = 2;

// Caps the C library's malloc arenas (glibc makes one per thread otherwise, 64 MiB of address
// space each). Call it first in main, before any thread exists.
void bound_memory_arenas();
// Hands the memory freed since (a closed window's pictures and texts) back to the system;
// glibc otherwise keeps it for reuse and the program stays as large as its largest moment.
void release_freed_memory();

} // namespace imaging
