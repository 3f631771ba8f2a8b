#include "imaging/image_threads.h"

#include <cstdlib>

#include <gtest/gtest.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define KORV_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORV_UNDER_ASAN 1
#endif
#endif

namespace {

#if defined(__GLIBC__) && !defined(KORV_UNDER_ASAN)
// Called through a volatile pointer, so that the compiler cannot leave the blocks out.
void* (*volatile allocate)(std::size_t) = std::malloc;
void (*volatile release)(void*) = std::free;

// After a larger block has come and gone, a block of a window's pixels is still mapped on
// its own, and freeing it hands it back at once.
TEST(MemoryArenas, LargeBlocksAreMappedWhateverWasFreedBefore) {
    imaging::bound_memory_arenas();
    for (const std::size_t earlier : {std::size_t{12} << 20, std::size_t{24} << 20}) {
        void* big = allocate(earlier);
        ASSERT_NE(big, nullptr);
        static_cast<volatile char*>(big)[0] = 1;
        release(big);

        const std::size_t mapped = mallinfo2().hblkhd;
        const std::size_t size = std::size_t{3} << 20;
        void* block = allocate(size);
        ASSERT_NE(block, nullptr);
        static_cast<volatile char*>(block)[0] = 1;
        EXPECT_GE(mallinfo2().hblkhd, mapped + size) << "after a block of " << (earlier >> 20) << " MiB";
        release(block);
        EXPECT_EQ(mallinfo2().hblkhd, mapped);
    }
}
#endif

} // namespace
