#include "imaging/image_threads.h"

#include <QByteArray>
#include <QImageReader>
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace imaging {

bool image_library_available = false;

bool probe_image_library() {
    image_library_available =
        QImageReader::supportedImageFormats().contains(QByteArrayLiteral("png"));
    return image_library_available;
}

namespace {

// How many threads the process can have at once now, up to `wanted`. Tried with plain
// threads, whose failure to start is reported at once, unlike the pool's.
int creatable_threads(int wanted) {
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    std::vector<std::thread> held;
    held.reserve(static_cast<std::size_t>(wanted));
    for (int i = 0; i < wanted; ++i) {
        try {
            held.emplace_back([&] {
                std::unique_lock lock(m);
                cv.wait(lock, [&] { return release; });
            });
        } catch (const std::system_error&) {
            break;
        }
    }
    {
        const std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    for (std::thread& t : held)
        t.join();
    return static_cast<int>(held.size());
}

} // namespace

void bound_memory_arenas() {
#ifdef __GLIBC__
    // glibc gives each new thread its own 64 MiB arena up to 8 per core: on many cores the
    // reservations alone exceed a modest address-space limit.
    mallopt(M_ARENA_MAX, MALLOC_ARENAS);
#endif
}

void release_freed_memory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

int prepare_image_threads() {
    QThreadPool* pool = QThreadPool::globalInstance();
    // Fixed, not one per core: the address space the program needs must not grow with the
    // machine. Qt splits an image's work into as many parts as the pool has threads.
    pool->setStackSize(IMAGE_THREAD_STACK);
    const int wanted = std::clamp(pool->maxThreadCount(), 1, IMAGE_THREADS);
    const int n = creatable_threads(wanted);
    if (n == 0)
        return 0;
    pool->setMaxThreadCount(n);
    pool->setExpiryTimeout(-1); // the threads stay: none has to be created later
    // Occupy all n at once so that the pool really creates n threads. Shared, because a
    // late task may still run after a failed start has made this function give up.
    struct Gate {
        QSemaphore arrived;
        QSemaphore go;
        QSemaphore left;
    };
    const auto gate = std::make_shared<Gate>();
    for (int i = 0; i < n; ++i) {
        pool->start([gate] {
            gate->arrived.release();
            gate->go.acquire();
            gate->left.release();
        });
    }
    // The threads were just shown to be creatable; should one still fail, the tasks that
    // did run are let go and the count says how many there are.
    int started = 0;
    while (started < n && gate->arrived.tryAcquire(1, 2000))
        ++started;
    gate->go.release(n);
    // Not waitForDone(): that would end the threads it waits for.
    if (started == n)
        gate->left.acquire(n);
    return started;
}

} // namespace imaging
