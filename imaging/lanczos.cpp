/*
 * Resizes pictures with a separable Lanczos filter: a horizontal pass over the source rows the
 * result needs, then a vertical pass over that intermediate, either one skipped when its size does
 * not change. Weights are computed in double precision, rounded into fixed-point tables and then
 * applied row by row, with the rows shared among threads and the loops chosen between plain and
 * AVX2 code that give the same bytes. Sources of 3-byte pixels and run-length pictures join the
 * same passes through a callback that widens rows on demand. Colours are limited to their alpha
 * once, after the last pass.
 */
#include "imaging/lanczos.h"
#include "imaging/image_threads.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <new>
#include <numbers>
#include <system_error>
#include <thread>

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif

#include "imaging/serial_image.h"

namespace imaging {

// The taps of one pass in fixed point, laid out `stride` weights per output sample. The
// counts are made even where the picture allows (a zero weight on a neighbour), so the
// horizontal pass can take its taps two at a time.
struct LanczosPassTaps {
    // Compared with the source's size before resampling, because the taps index source samples
    // directly and a table for another size would reach outside the picture.
    int in_size = 0;
    // The size of the whole output, even when the table covers only a part of it; equal to
    // in_size, it means that this pass can be skipped.
    int out_size = 0;
    int begin = 0; // the first output sample; first.size() of them
    // The first source sample for output `begin + i`, counted from the start of the source and not
    // from the start of the area.
    std::vector<int> first;
    std::vector<int> count;
    // Output i has its weights from i * stride on; the slots beyond count[i] are zero.
    std::vector<std::int32_t> weights;
    // One more than the longest list of weights, which leaves room for the padding tap.
    int stride = 0;
};

namespace {

constexpr double SUPPORT = 3.0;
// Fixed-point weights: 22 fraction bits leave room for 255 × the sum of |weights|
// (at most about 1.3 for this kernel) in a 32-bit accumulator.
constexpr int PRECISION_BITS = 22;
// Half of one unit in fixed point. Added once per sum, it makes the right shift round to nearest:
// 99.6 becomes 100.1 and is cut to 100.
constexpr std::int32_t HALF = std::int32_t{1} << (PRECISION_BITS - 1);
// Below about this many multiply-adds a thread costs more than it saves.
constexpr std::size_t MIN_WORK_PER_THREAD = 250'000;

// The value at zero is the function's limit; computing it would divide zero by zero and put NaN
// into the weights.
double sinc(double x) {
    if (x == 0.0)
        return 1.0;
    x *= std::numbers::pi;
    return std::sin(x) / x;
}

using FixedTaps = LanczosPassTaps;

// Turns the double weights of lanczos_taps into one flat integer table and pads odd counts to even
// ones. Entry 0 belongs to output `begin`, so the callers index by position within the area.
FixedTaps fixed_taps(int in_size, int out_size, int begin, int end) {
    const std::vector<LanczosTaps> taps = lanczos_taps(in_size, out_size, begin, end);
    FixedTaps f;
    f.in_size = in_size;
    f.out_size = out_size;
    f.begin = begin;
    for (const LanczosTaps& t : taps)
        f.stride = std::max(f.stride, static_cast<int>(t.weights.size()) + 1);
    f.first.assign(taps.size(), 0);
    f.count.assign(taps.size(), 0);
    // The zero fill matters: a padding tap is never written below, and it must add nothing to the
    // sum.
    f.weights.assign(taps.size() * static_cast<std::size_t>(f.stride), 0);
    for (std::size_t i = 0; i < taps.size(); ++i) {
        int first = taps[i].first;
        int count = static_cast<int>(taps[i].weights.size());
        std::int32_t* w = &f.weights[i * static_cast<std::size_t>(f.stride)];
        int lead = 0;
        // Shrinking 100 samples to 50, output 0 has taps 0..6, and the eighth is added on the
        // right. Output 49 has taps 93..99, with nothing to the right, so it starts at 92 instead
        // and `lead` moves its weights up one slot. A count stays odd only when the taps already
        // cover the whole source.
        if (count % 2 != 0) {
            if (first + count < in_size) {
                ++count;
            } else if (first > 0) {
                --first;
                ++count;
                lead = 1;
            }
        }
        f.first[i] = first;
        f.count[i] = count;
        // Each weight is rounded by itself, so a sum can miss 1.0 by half a unit per tap. With 6
        // taps that is at most 3 units, or 765 after multiplying by 255, far below HALF, so a flat
        // colour comes back unchanged.
        for (std::size_t k = 0; k < taps[i].weights.size(); ++k)
            w[k + static_cast<std::size_t>(lead)] = static_cast<std::int32_t>(
                std::lround(std::ldexp(taps[i].weights[k], PRECISION_BITS)));
    }
    return f;
}

// Expects HALF to be in the sum already. Negative weights can push a sum outside a byte's range,
// so the clamp comes before the narrowing: -3 becomes 0 and 260 becomes 255, where a plain cast
// would wrap around.
inline std::uint8_t clip8(std::int32_t acc) {
    acc >>= PRECISION_BITS;
    return static_cast<std::uint8_t>(std::clamp(acc, 0, 255));
}

// Ringing can lift a colour above its alpha; a premultiplied pixel must not exceed it.
void clamp_to_alpha_plain(std::uint8_t* row, int x0, int w) {
    // Starts at x0 so that the AVX2 version can leave its last few pixels to this loop.
    for (int x = x0; x < w; ++x) {
        std::uint8_t* p = row + 4 * static_cast<std::ptrdiff_t>(x);
        // For example (200, 90, 40) with alpha 128 becomes (128, 90, 40).
        p[0] = std::min(p[0], p[3]);
        p[1] = std::min(p[1], p[3]);
        p[2] = std::min(p[2], p[3]);
    }
}

// Runs fn(begin, end) over [0, rows) in contiguous chunks, on up to `threads` threads
// (the caller's included). Chunks are handed out as threads ask for them, several per
// thread, so a thread that the system runs late leaves its share to the others. A thread
// that cannot be started leaves its chunks to the rest.
template <typename Fn> void parallel_rows(int rows, unsigned threads, Fn fn) {
    // There is no use for more threads than rows. With no rows the count is still 1, and fn gets
    // an empty range.
    threads = std::clamp<unsigned>(threads, 1, static_cast<unsigned>(std::max(rows, 1)));
    if (threads == 1) {
        fn(0, rows);
        return;
    }
    // About four chunks per thread: 1000 rows on 4 threads make chunks of 62 rows, 17 in all, the
    // last of 8 rows.
    const int chunk = std::max(1, rows / (4 * static_cast<int>(threads)));
    std::atomic<int> next{0};
    const auto work = [&] {
        // fetch_add gives each start to one thread only, so the chunks never overlap and each
        // output row has a single writer, without a lock.
        for (int begin = next.fetch_add(chunk); begin < rows; begin = next.fetch_add(chunk))
            fn(begin, std::min(rows, begin + chunk));
    };
    std::vector<std::thread> pool;
    // Reserved first so that emplace_back does not have to move the vector's contents while
    // threads are already running.
    pool.reserve(threads - 1);
    for (unsigned i = 1; i < threads; ++i) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    // The caller takes chunks too, so all rows get done even if not one thread could be started.
    work();
    // The threads use `next`, `work` and `fn` by reference from this stack frame, so it must not
    // be left before they have ended.
    for (std::thread& t : pool)
        t.join();
}

// A max_threads other than 0 replaces the machine's count and may exceed IMAGE_THREADS. With 0 the
// processor count is held to 1..IMAGE_THREADS, the lower bound because hardware_concurrency may
// return 0 when it does not know.
unsigned thread_count(unsigned max_threads, std::size_t work) {
    unsigned hw =
        max_threads != 0 ? max_threads : std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(IMAGE_THREADS));
    // Rounds so that small jobs stay on the caller's thread: 200,000 multiply-adds give 1, and
    // 600,000 give 3.
    const std::size_t useful = work / MIN_WORK_PER_THREAD + 1;
    return static_cast<unsigned>(std::min<std::size_t>(hw, useful));
}

// The portable loops: four channels of one pixel at a time, one row of bytes at a time.
void horizontal_row_plain(const std::uint8_t* in, std::uint8_t* out, int dst_w,
                          const FixedTaps& taps) {
    for (int x = 0; x < dst_w; ++x) {
        const std::int32_t* w =
            &taps.weights[static_cast<std::size_t>(x) * static_cast<std::size_t>(taps.stride)];
        // `first` is an absolute source column, so `in` must point to where column 0 of the row is
        // or would be, even if only the reached columns are filled.
        const std::uint8_t* s =
            in + 4 * static_cast<std::ptrdiff_t>(taps.first[static_cast<std::size_t>(x)]);
        const int n = taps.count[static_cast<std::size_t>(x)];
        std::int32_t a0 = HALF, a1 = HALF, a2 = HALF, a3 = HALF;
        for (int k = 0; k < n; ++k) {
            const std::int32_t wk = w[k];
            a0 += s[4 * k + 0] * wk;
            a1 += s[4 * k + 1] * wk;
            a2 += s[4 * k + 2] * wk;
            a3 += s[4 * k + 3] * wk;
        }
        out[4 * x + 0] = clip8(a0);
        out[4 * x + 1] = clip8(a1);
        out[4 * x + 2] = clip8(a2);
        out[4 * x + 3] = clip8(a3);
    }
}

void vertical_row_plain(const std::uint8_t* src, std::ptrdiff_t src_stride, std::size_t begin,
                        std::size_t row_len, const std::int32_t* wy, int n, std::uint8_t* out) {
    // One weight applies to a whole tap row, so bytes are summed without regard to channels.
    // `begin` lets the AVX2 version hand over its remainder.
    for (std::size_t i = begin; i < row_len; ++i) {
        std::int32_t acc = HALF;
        const std::uint8_t* s = src + i;
        for (int k = 0; k < n; ++k, s += src_stride)
            acc += *s * wy[k];
        out[i] = clip8(acc);
    }
}

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define KORV_HAVE_AVX2_PATH 1
// The same sums on eight 32-bit lanes with AVX2, used when the processor has it: integer
// arithmetic in the same order of terms per lane, so the bytes are those of the plain loops.
__attribute__((target("avx2"))) inline __m256i load8(const std::uint8_t* p) {
    // Reads exactly eight bytes, that is two pixels, and widens each to a 32-bit lane without
    // sign.
    return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}

// Eight sums shifted, clamped to 0..255 and stored as eight bytes.
__attribute__((target("avx2"))) inline void store8(std::uint8_t* p, __m256i acc) {
    acc = _mm256_srai_epi32(acc, PRECISION_BITS);
    // The two packs do the clamping: the first turns negative sums into 0, the second caps at 255.
    // The second reads its input as signed words, which is fine because a 32-bit sum shifted by 22
    // stays within -512..511.
    const __m256i words = _mm256_packus_epi32(acc, acc);
    const __m256i bytes = _mm256_packus_epi16(words, words);
    // The packs work within each 128-bit half, so bytes 0..3 end up in lane 0 and bytes 4..7 in
    // lane 4. The permutation brings them together in the low eight bytes.
    const __m256i both =
        _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 0, 0, 0, 0, 0, 0));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(both));
}

// Two taps of one output pixel per step: pixels k and k + 1 side by side in the lanes,
// each lane's weight that of its pixel, spread from the pair of weights in a register
// rather than kept spread in a table four times the weights' size.
__attribute__((target("avx2"))) void horizontal_row_avx2(const std::uint8_t* in, std::uint8_t* out,
                                                         int dst_w, const FixedTaps& taps) {
    // Index patterns that repeat one weight over the four channels of its pixel: weights 0 and 1
    // for the first register, 2 and 3 for the second.
    const __m256i low_pair = _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1);
    const __m256i high_pair = _mm256_setr_epi32(2, 2, 2, 2, 3, 3, 3, 3);
    for (int x = 0; x < dst_w; ++x) {
        const std::size_t at = static_cast<std::size_t>(x);
        const std::int32_t* w = &taps.weights[at * static_cast<std::size_t>(taps.stride)];
        const std::uint8_t* s = in + 4 * static_cast<std::ptrdiff_t>(taps.first[at]);
        const std::ptrdiff_t n = taps.count[at];
        __m256i acc0 = _mm256_setzero_si256();
        __m256i acc1 = _mm256_setzero_si256();
        std::ptrdiff_t k = 0;
        // Four taps per step: acc0 takes pixels k and k + 1, acc1 takes k + 2 and k + 3, which
        // begin 8 bytes further on. The bound keeps both the pixel and the weight loads within the
        // n taps.
        for (; k + 3 < n; k += 4) {
            const __m256i four = _mm256_castsi128_si256(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + k)));
            const __m256i w0 = _mm256_permutevar8x32_epi32(four, low_pair);
            const __m256i w1 = _mm256_permutevar8x32_epi32(four, high_pair);
            acc0 = _mm256_add_epi32(acc0, _mm256_mullo_epi32(load8(s + 4 * k), w0));
            acc1 = _mm256_add_epi32(acc1, _mm256_mullo_epi32(load8(s + 4 * k + 8), w1));
        }
        // At most one pair is left here. The 8-byte load reads just its two weights.
        for (; k + 1 < n; k += 2) {
            const __m256i two = _mm256_castsi128_si256(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(w + k)));
            const __m256i w0 = _mm256_permutevar8x32_epi32(two, low_pair);
            acc0 = _mm256_add_epi32(acc0, _mm256_mullo_epi32(load8(s + 4 * k), w0));
        }
        acc0 = _mm256_add_epi32(acc0, acc1);
        // The low half holds the sums of the even taps and the high half those of the odd ones;
        // adding them leaves the four channels of one pixel.
        __m128i sum =
            _mm_add_epi32(_mm256_castsi256_si128(acc0), _mm256_extracti128_si256(acc0, 1));
        // The accumulators began at zero and not at HALF, because rounding added to every lane
        // would be counted again when the lanes are folded together.
        sum = _mm_add_epi32(sum, _mm_set1_epi32(HALF));
        // Reached only with an odd count, which fixed_taps leaves when the taps span the whole
        // source, such as all 5 pixels of a 5-pixel row. Only this pixel's 4 bytes are read, since
        // an 8-byte load would run past the row.
        if (k < n) {
            std::uint32_t px;
            std::memcpy(&px, s + 4 * k, sizeof px);
            sum = _mm_add_epi32(
                sum, _mm_mullo_epi32(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(px))),
                                     _mm_set1_epi32(w[k])));
        }
        sum = _mm_srai_epi32(sum, PRECISION_BITS);
        sum = _mm_packus_epi32(sum, sum);
        sum = _mm_packus_epi16(sum, sum);
        const int px = _mm_cvtsi128_si32(sum);
        // Writes 4 bytes and no more, so the last pixel does not spill past the end of the output
        // row.
        std::memcpy(out + 4 * static_cast<std::ptrdiff_t>(x), &px, sizeof px);
    }
}

// Thirty-two bytes of the row per step, every tap row added into registers.
__attribute__((target("avx2"))) void vertical_row_avx2(const std::uint8_t* src,
                                                       std::ptrdiff_t src_stride,
                                                       std::size_t row_len, const std::int32_t* wy,
                                                       int n, std::uint8_t* out) {
    std::size_t i = 0;
    // Each output byte has its own lane here and no lanes are folded, so the rounding half can be
    // the starting value.
    const __m256i half = _mm256_set1_epi32(HALF);
    for (; i + 32 <= row_len; i += 32) {
        __m256i a0 = half, a1 = half, a2 = half, a3 = half;
        const std::uint8_t* s = src + i;
        for (int k = 0; k < n; ++k, s += src_stride) {
            const __m256i wk = _mm256_set1_epi32(wy[k]);
            a0 = _mm256_add_epi32(a0, _mm256_mullo_epi32(load8(s), wk));
            a1 = _mm256_add_epi32(a1, _mm256_mullo_epi32(load8(s + 8), wk));
            a2 = _mm256_add_epi32(a2, _mm256_mullo_epi32(load8(s + 16), wk));
            a3 = _mm256_add_epi32(a3, _mm256_mullo_epi32(load8(s + 24), wk));
        }
        store8(out + i, a0);
        store8(out + i + 8, a1);
        store8(out + i + 16, a2);
        store8(out + i + 24, a3);
    }
    // A 75-pixel row has 300 bytes: nine steps of 32 reach 288, one step of 8 reaches 296, and the
    // plain loop does the last 4.
    for (; i + 8 <= row_len; i += 8) {
        __m256i a = half;
        const std::uint8_t* s = src + i;
        for (int k = 0; k < n; ++k, s += src_stride)
            a = _mm256_add_epi32(a, _mm256_mullo_epi32(load8(s), _mm256_set1_epi32(wy[k])));
        store8(out + i, a);
    }
    vertical_row_plain(src, src_stride, i, row_len, wy, n, out);
}

// Switches between the two sets of loops for the whole program; atomic because resampling threads
// read it while another thread may set it.
std::atomic<bool> vector_allowed{true};

// The processor is asked once. Relaxed order is enough: both paths write the same bytes, so a
// switch in the middle of a picture changes only the speed.
bool use_avx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has && vector_allowed.load(std::memory_order_relaxed);
}
#else
#define KORV_HAVE_AVX2_PATH 0
#endif

#if KORV_HAVE_AVX2_PATH
// Eight pixels per step: each pixel's alpha spread over its four bytes, then the bytes'
// minimum (the alpha's own byte stays as it is).
__attribute__((target("avx2"))) void clamp_to_alpha_avx2(std::uint8_t* row, int w) {
    // The byte shuffle looks up within each 128-bit half, so the indices 3, 7, 11 and 15, the
    // alphas of four pixels, are given twice.
    const __m256i spread = _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15,
                                            15, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15,
                                            15, 15);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        auto* p = reinterpret_cast<__m256i*>(row + 4 * static_cast<std::ptrdiff_t>(x));
        const __m256i px = _mm256_loadu_si256(p);
        _mm256_storeu_si256(p, _mm256_min_epu8(px, _mm256_shuffle_epi8(px, spread)));
    }
    // The up to seven pixels that do not fill a register.
    clamp_to_alpha_plain(row, x, w);
}
#endif

void clamp_to_alpha(std::uint8_t* row, int w) {
#if KORV_HAVE_AVX2_PATH
    // The AVX2 functions are compiled for that instruction set whatever the build's target, so
    // they may be entered only after this check; elsewhere they would stop the program with an
    // illegal instruction.
    if (use_avx2()) {
        clamp_to_alpha_avx2(row, w);
        return;
    }
#endif
    clamp_to_alpha_plain(row, 0, w);
}

void horizontal_row(const std::uint8_t* in, std::uint8_t* out, int dst_w, const FixedTaps& taps) {
#if KORV_HAVE_AVX2_PATH
    if (use_avx2()) {
        horizontal_row_avx2(in, out, dst_w, taps);
        return;
    }
#endif
    horizontal_row_plain(in, out, dst_w, taps);
}

void vertical_row(const std::uint8_t* src, std::ptrdiff_t src_stride, std::size_t row_len,
                  const std::int32_t* wy, int n, std::uint8_t* out) {
#if KORV_HAVE_AVX2_PATH
    if (use_avx2()) {
        vertical_row_avx2(src, src_stride, row_len, wy, n, out);
        return;
    }
#endif
    vertical_row_plain(src, src_stride, 0, row_len, wy, n, out);
}

// The source columns [lo, hi) that the taps of a pass reach.
std::pair<int, int> reach(const FixedTaps& taps) {
    // Starts with an inverted range that every tap widens. Without taps the result is the empty
    // range at in_size, not a negative one.
    int lo = taps.in_size;
    int hi = 0;
    for (std::size_t i = 0; i < taps.first.size(); ++i) {
        lo = std::min(lo, taps.first[i]);
        hi = std::max(hi, taps.first[i] + taps.count[i]);
    }
    return {lo, std::max(lo, hi)};
}

// Pixels [x0, x1) of a row of 3-byte opaque pixels as 4-byte ones, alpha 255: the bytes the
// premultiplied form of the same picture holds.
void widen_row(const std::uint8_t* in, int x0, int x1, std::uint8_t* out) {
    // x0 offsets both the input and the output. A caller that wants the first pixel at `out`
    // itself advances `in` and passes 0, as the reader for 3-byte sources does.
    for (int x = x0; x < x1; ++x) {
        const std::uint8_t* s = in + 3 * static_cast<std::ptrdiff_t>(x);
        std::uint8_t* d = out + 4 * static_cast<std::ptrdiff_t>(x);
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        d[3] = 255;
    }
}

// A source not held as 4-byte pixels: writes pixels [x0, x1) of row y, as their 4-byte
// premultiplied form, at out + 4 * (x - x0). Called from several threads at once.
using RowReader = std::function<void(int y, int x0, int x1, std::uint8_t* out)>;

// `rows` rows from `src` (or from `reader`, rows `row0` on), output columns
// [0, taps.first.size()) of the pass. A read source is widened row by row, over the
// columns the taps reach only.
void horizontal_pass(const std::uint8_t* src, std::ptrdiff_t src_stride, const RowReader* reader,
                     int row0, int rows, std::uint8_t* dst, std::ptrdiff_t dst_stride,
                     const FixedTaps& taps, unsigned max_threads, bool last_pass) {
    const int dst_w = static_cast<int>(taps.first.size());
    // An estimate from the longest tap list, times four channels; it only decides how many threads
    // are worth starting.
    const std::size_t work = static_cast<std::size_t>(rows) * static_cast<std::size_t>(dst_w) *
                             static_cast<std::size_t>(taps.stride) * 4;
    // Plain names, not a structured binding: clang 14 cannot capture those in the lambda.
    const std::pair<int, int> span = reach(taps);
    const int lo = span.first;
    const int hi = span.second;
    parallel_rows(rows, thread_count(max_threads, work), [&](int begin, int end) {
        // One buffer per chunk, so threads never share it. It is as long as a full source row
        // although only [lo, hi) is filled, because the taps address absolute columns.
        std::vector<std::uint8_t> wide;
        if (reader)
            wide.resize(static_cast<std::size_t>(taps.in_size) * 4);
        for (int y = begin; y < end; ++y) {
            std::uint8_t* out = dst + y * dst_stride;
            const std::uint8_t* in = nullptr;
            if (reader) {
                (*reader)(row0 + y, lo, hi, wide.data() + 4 * static_cast<std::ptrdiff_t>(lo));
                in = wide.data();
            } else {
                in = src + (row0 + y) * src_stride;
            }
            horizontal_row(in, out, dst_w, taps);
            // When a vertical pass follows, it does the clamping itself on the final values;
            // limiting the intermediate would only lose precision.
            if (last_pass)
                clamp_to_alpha(out, dst_w);
        }
    });
}

// Output rows [0, taps.first.size()) of the pass; `src` holds source row `src_row0` first.
void vertical_pass(const std::uint8_t* src, std::ptrdiff_t src_stride, int src_row0, int w,
                   std::uint8_t* dst, std::ptrdiff_t dst_stride, const FixedTaps& taps,
                   unsigned max_threads) {
    const int dst_h = static_cast<int>(taps.first.size());
    const std::size_t row_len = static_cast<std::size_t>(w) * 4;
    const std::size_t work =
        static_cast<std::size_t>(dst_h) * row_len * static_cast<std::size_t>(taps.stride);
    parallel_rows(dst_h, thread_count(max_threads, work), [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const std::size_t at = static_cast<std::size_t>(y);
            std::uint8_t* out = dst + y * dst_stride;
            // `first` counts from the top of the source while `src` may begin lower: with src_row0
            // at 36, a tap row 40 is row 4 of the buffer.
            vertical_row(src + (taps.first[at] - src_row0) * src_stride, src_stride, row_len,
                         &taps.weights[at * static_cast<std::size_t>(taps.stride)], taps.count[at],
                         out);
            clamp_to_alpha(out, w);
        }
    });
}

} // namespace

bool lanczos_use_vector_instructions(bool allowed) {
#if KORV_HAVE_AVX2_PATH
    // Takes effect for rows not yet begun, also in a resize already running. The return value
    // tells whether the processor has AVX2, whatever `allowed` was.
    vector_allowed.store(allowed);
    return __builtin_cpu_supports("avx2");
#else
    (void)allowed;
    return false;
#endif
}

double lanczos3(double x) {
    // The window is a sinc stretched to three times the width, which brings the kernel down to
    // zero at both ends. It is 1 at 0 and practically 0 at the other whole numbers.
    if (x >= -SUPPORT && x < SUPPORT)
        return sinc(x) * sinc(x / SUPPORT);
    return 0.0;
}

std::vector<LanczosTaps> lanczos_taps(int in_size, int out_size) {
    return lanczos_taps(in_size, out_size, 0, out_size);
}

// Weights for outputs [begin, end), cut to the output's range; an empty range or size gives an
// empty vector. A sample's weights do not depend on the range asked for, so areas computed
// separately join without seams.
std::vector<LanczosTaps> lanczos_taps(int in_size, int out_size, int begin, int end) {
    std::vector<LanczosTaps> taps;
    begin = std::max(begin, 0);
    end = std::min(end, out_size);
    if (in_size <= 0 || out_size <= 0 || begin >= end)
        return taps;
    const double scale = static_cast<double>(in_size) / out_size;
    // When shrinking, the kernel is stretched by the scale so that every source sample counts,
    // which avoids aliasing. When enlarging it keeps its own width of three samples to each side.
    const double filter_scale = std::max(scale, 1.0);
    const double support = SUPPORT * filter_scale;
    taps.resize(static_cast<std::size_t>(end - begin));
    for (int i = begin; i < end; ++i) {
        // The 0.5 puts positions at pixel centres. From 100 samples to 50, output 10 has its
        // centre at 21 and a support of 6, so lo is 15, hi is 27 and 12 samples count.
        const double centre = (i + 0.5) * scale;
        // Nearest sample, halves rounding up (floor, so a start left of zero rounds down too).
        const int lo = std::max(static_cast<int>(std::floor(centre - support + 0.5)), 0);
        const int hi = std::min(static_cast<int>(std::floor(centre + support + 0.5)), in_size);
        LanczosTaps& t = taps[static_cast<std::size_t>(i - begin)];
        t.first = lo;
        double sum = 0.0;
        for (int x = lo; x < hi; ++x) {
            const double w = lanczos3((x - centre + 0.5) / filter_scale);
            t.weights.push_back(w);
            sum += w;
        }
        // Makes the weights add up to 1, so flat areas keep their colour, also near the edges
        // where part of the kernel is cut off.
        if (sum != 0.0) {
            for (double& w : t.weights)
                w /= sum;
        }
    }
    return taps;
}

void lanczos_resample(const std::uint8_t* src, int src_w, int src_h, std::ptrdiff_t src_stride,
                      std::uint8_t* dst, int dst_w, int dst_h, std::ptrdiff_t dst_stride,
                      unsigned max_threads) {
    lanczos_resample_area(src, src_w, src_h, src_stride, dst_w, dst_h, 0, 0, dst_w, dst_h, dst,
                          dst_stride, max_threads);
}

void lanczos_resample_area(const std::uint8_t* src, int src_w, int src_h, std::ptrdiff_t src_stride,
                           int full_w, int full_h, int area_x, int area_y, int area_w, int area_h,
                           std::uint8_t* dst, std::ptrdiff_t dst_stride, unsigned max_threads) {
    // The area must lie wholly inside the full output; otherwise nothing is written and dst stays
    // as it was.
    if (src_w <= 0 || src_h <= 0 || full_w <= 0 || full_h <= 0 || area_w <= 0 || area_h <= 0 ||
        area_x < 0 || area_y < 0 || area_x + area_w > full_w || area_y + area_h > full_h)
        return;
    lanczos_resample_area(
        src, src_w, src_h, src_stride, fixed_taps(src_w, full_w, area_x, area_x + area_w),
        fixed_taps(src_h, full_h, area_y, area_y + area_h), dst, dst_stride, max_threads);
}

std::shared_ptr<const LanczosPassTaps> lanczos_pass_taps(int in_size, int out_size, int begin,
                                                         int end) {
    // The table is const and used only for reading, so one result can serve many calls, such as
    // all tiles of a column sharing `columns`.
    return std::make_shared<const LanczosPassTaps>(fixed_taps(in_size, out_size, begin, end));
}

namespace {

// The area of the taps resampled from a source of 4-byte pixels at `src`, or read by `reader`.
void resample_area(const std::uint8_t* src, std::ptrdiff_t src_stride, const RowReader* reader,
                   int src_w, int src_h, const LanczosPassTaps& columns,
                   const LanczosPassTaps& rows, std::uint8_t* dst, std::ptrdiff_t dst_stride,
                   unsigned max_threads) {
    const int area_x = columns.begin;
    const int area_y = rows.begin;
    const int area_w = static_cast<int>(columns.first.size());
    const int area_h = static_cast<int>(rows.first.size());
    // Tables made for another source size, or empty ones, leave dst untouched.
    if (columns.in_size != src_w || rows.in_size != src_h || area_w <= 0 || area_h <= 0)
        return;
    // At equal sizes the weights would be 1 on the sample itself and 0 on its neighbours, so
    // leaving the pass out changes no sample.
    const bool horizontal = columns.out_size != src_w;
    const bool vertical = rows.out_size != src_h;

    // Neither direction is scaled: the area is simply copied, or read and widened, out of the
    // source.
    if (!horizontal && !vertical) {
        for (int y = 0; y < area_h; ++y) {
            std::uint8_t* out = dst + static_cast<std::ptrdiff_t>(y) * dst_stride;
            if (reader)
                (*reader)(area_y + y, area_x, area_x + area_w, out);
            else
                std::memcpy(out,
                            src + static_cast<std::ptrdiff_t>(area_y + y) * src_stride +
                                4 * static_cast<std::ptrdiff_t>(area_x),
                            static_cast<std::size_t>(area_w) * 4);
        }
        return;
    }
    // The only pass, hence also the last one: it has to clamp to alpha itself.
    if (!vertical) {
        horizontal_pass(src, src_stride, reader, area_y, area_h, dst, dst_stride, columns,
                        max_threads, true);
        return;
    }
    // Works on the source in place without an intermediate; the area's left edge is applied by
    // moving the pointer, and row 0 is the first row held.
    if (!horizontal && !reader) {
        vertical_pass(src + 4 * static_cast<std::ptrdiff_t>(area_x), src_stride, 0, area_w, dst,
                      dst_stride, rows, max_threads);
        return;
    }
    // Only the source rows that the area's vertical taps reach go through the first pass.
    int row0 = src_h, row1 = 0;
    // For a height of 1000 shrunk to 500 and output rows 100..149, the taps reach source rows
    // 195..304, so 110 rows are processed and not 1000.
    for (std::size_t i = 0; i < rows.first.size(); ++i) {
        row0 = std::min(row0, rows.first[i]);
        row1 = std::max(row1, rows.first[i] + rows.count[i]);
    }
    const std::ptrdiff_t tmp_stride = static_cast<std::ptrdiff_t>(area_w) * 4;
    // Holds the area's width times the reached rows. This may be large, and lanczos_resize and
    // lanczos_resize_area catch the bad_alloc it can throw.
    std::vector<std::uint8_t> tmp(static_cast<std::size_t>(tmp_stride) *
                                  static_cast<std::size_t>(row1 - row0));
    if (!horizontal) {
        // A read source: the reached rows of the area's columns widened, then the one pass.
        for (int y = row0; y < row1; ++y)
            (*reader)(y, area_x, area_x + area_w, tmp.data() + (y - row0) * tmp_stride);
    } else {
        horizontal_pass(src, src_stride, reader, row0, row1 - row0, tmp.data(), tmp_stride,
                        columns, max_threads, false);
    }
    vertical_pass(tmp.data(), tmp_stride, row0, area_w, dst, dst_stride, rows, max_threads);
}

} // namespace

void lanczos_resample_area(const std::uint8_t* src, int src_w, int src_h, std::ptrdiff_t src_stride,
                           const LanczosPassTaps& columns, const LanczosPassTaps& rows,
                           std::uint8_t* dst, std::ptrdiff_t dst_stride, unsigned max_threads,
                           int src_pixel_bytes) {
    // A pixel size other than 3 or 4 matches neither branch and leaves dst unwritten.
    if (src_pixel_bytes == 4) {
        resample_area(src, src_stride, nullptr, src_w, src_h, columns, rows, dst, dst_stride,
                      max_threads);
    } else if (src_pixel_bytes == 3) {
        // The input is moved to x0 and the range starts at 0, so that the first pixel lands at
        // `out` as RowReader requires.
        const RowReader reader = [&](int y, int x0, int x1, std::uint8_t* out) {
            widen_row(src + static_cast<std::ptrdiff_t>(y) * src_stride +
                          3 * static_cast<std::ptrdiff_t>(x0),
                      0, x1 - x0, out);
        };
        resample_area(nullptr, 0, &reader, src_w, src_h, columns, rows, dst, dst_stride,
                      max_threads);
    }
}

void lanczos_resample_area(const PixelRuns& src, const LanczosPassTaps& columns,
                           const LanczosPassTaps& rows, std::uint8_t* dst,
                           std::ptrdiff_t dst_stride, unsigned max_threads) {
    // May be called by several threads at once, which works because read is const and keeps its
    // position in local variables.
    const RowReader reader = [&](int y, int x0, int x1, std::uint8_t* out) {
        src.read(y, x0, x1, out);
    };
    resample_area(nullptr, 0, &reader, src.width, src.height, columns, rows, dst, dst_stride,
                  max_threads);
}

// Counts capacity and not size, so it tells the memory the vectors hold, including room they do
// not use.
std::size_t PixelRuns::bytes() const {
    return row_start.capacity() * sizeof(std::uint32_t) +
           colour.capacity() * sizeof(std::uint32_t) + length.capacity() * sizeof(std::uint16_t);
}

// Expects y to be a row of the picture and [x0, x1) to be a non-empty range within its width: the
// runs of a row add up to the width, and the scan does not check for the row's end.
void PixelRuns::read(int y, int x0, int x1, std::uint8_t* out) const {
    std::size_t run = row_start[static_cast<std::size_t>(y)];
    int x = 0; // the first pixel of `run`
    // Skips the runs that end at or before x0. With lengths 5, 3, 4 and the range [6, 10), the
    // first run is skipped, the second gives 2 pixels and the third gives 2.
    while (x + length[run] <= x0)
        x += length[run++];
    for (int at = x0; at < x1; ++run) {
        const int end = std::min(x1, x + int{length[run]});
        const std::uint32_t c = colour[run];
        for (; at < end; ++at, out += 4)
            std::memcpy(out, &c, sizeof c);
        x += length[run];
    }
}

// Packs a picture into runs of equal pixels, row by row. A picture that cannot be converted, or
// whose runs need more than max_bytes, gives a default PixelRuns, so the caller has to check for
// that.
PixelRuns pixel_runs(const QImage& image, std::size_t max_bytes) {
    PixelRuns runs;
    const QImage src = resampler_source(image);
    if (src.isNull())
        return runs;
    const int bytes = source_pixel_bytes(src);
    std::vector<std::uint8_t> wide(static_cast<std::size_t>(src.width()) * 4);
    runs.width = src.width();
    runs.height = src.height();
    runs.row_start.reserve(static_cast<std::size_t>(src.height()) + 1);
    for (int y = 0; y < src.height(); ++y) {
        // Runs never continue into the next row, so any row can be read from its own start without
        // the ones before it.
        runs.row_start.push_back(static_cast<std::uint32_t>(runs.colour.size()));
        if (bytes == 3)
            widen_row(src.constScanLine(y), 0, src.width(), wide.data());
        else
            std::memcpy(wide.data(), src.constScanLine(y), wide.size());
        for (int x = 0; x < src.width();) {
            std::uint32_t c;
            std::memcpy(&c, &wide[4 * static_cast<std::size_t>(x)], sizeof c);
            int n = 1;
            // The length is stored in 16 bits, so a longer run is split: 70000 equal pixels become
            // runs of 65535 and 4465.
            while (x + n < src.width() && n < 0xFFFF &&
                   std::memcmp(&wide[4 * static_cast<std::size_t>(x + n)], &c, sizeof c) == 0)
                ++n;
            runs.colour.push_back(c);
            runs.length.push_back(static_cast<std::uint16_t>(n));
            x += n;
        }
        // Each run counts 6 bytes; row_start is not included. Testing after every row ends the
        // work early on pictures that pack badly, at most one row over the limit.
        if (runs.colour.size() * (sizeof(std::uint32_t) + sizeof(std::uint16_t)) > max_bytes)
            return {};
    }
    // A closing entry, so that row y has the runs from row_start[y] up to row_start[y + 1], the
    // last row included.
    runs.row_start.push_back(static_cast<std::uint32_t>(runs.colour.size()));
    // Taken apart through memcpy, so byte 3 is the alpha on machines of either byte order.
    runs.opaque = std::all_of(runs.colour.begin(), runs.colour.end(), [](std::uint32_t c) {
        std::uint8_t px[4];
        std::memcpy(px, &c, sizeof px);
        return px[3] == 255;
    });
    // Growing the vectors leaves spare capacity; it is given up here because the runs do not
    // change any more.
    runs.colour.shrink_to_fit();
    runs.length.shrink_to_fit();
    return runs;
}

QImage PixelRuns::to_image(QRect area) const {
    // The area is cut to the picture, so the result can be smaller than asked for. It also keeps
    // the ranges passed to read within the rows.
    area = area.intersected(QRect(0, 0, width, height));
    if (area.isEmpty())
        return {};
    QImage out(area.size(), QImage::Format_RGBA8888_Premultiplied);
    if (out.isNull())
        return {};
    for (int y = 0; y < area.height(); ++y)
        read(area.y() + y, area.x(), area.x() + area.width(), out.scanLine(y));
    return out;
}

// Gives the picture in one of the two layouts the passes can read. One already in such a layout is
// returned as it is, sharing its pixels; any other format is converted to the 4-byte one.
QImage resampler_source(const QImage& image) {
    if (image.format() == QImage::Format_RGBA8888_Premultiplied ||
        image.format() == QImage::Format_RGB888)
        return image;
    return imaging::convert_serially(image, QImage::Format_RGBA8888_Premultiplied);
}

// Meaningful for a result of resampler_source only: every format other than RGB888 is reported as
// 4 bytes.
int source_pixel_bytes(const QImage& source) {
    return source.format() == QImage::Format_RGB888 ? 3 : 4;
}

QImage lanczos_resize(const QImage& image, int w, int h, unsigned max_threads) {
    if (image.isNull() || w < 1 || h < 1)
        return {};
    // Kept in a local variable because the passes read through its raw pointer until the call
    // returns.
    const QImage src = resampler_source(image);
    QImage out(w, h, QImage::Format_RGBA8888_Premultiplied);
    if (out.isNull() || src.isNull())
        return {};
    try {
        // The tables are temporaries that live until the end of this full expression, so the
        // references stay valid for the whole call.
        lanczos_resample_area(src.constBits(), src.width(), src.height(), src.bytesPerLine(),
                              *lanczos_pass_taps(src.width(), w, 0, w),
                              *lanczos_pass_taps(src.height(), h, 0, h), out.bits(),
                              out.bytesPerLine(), max_threads, source_pixel_bytes(src));
    } catch (const std::bad_alloc&) {
        // The intermediate pass did not fit in memory: no picture at this size, as when
        // QImage itself cannot allocate the output, rather than ending the program.
        return {};
    }
    return out;
}

} // namespace imaging

namespace imaging {

// `area` is in pixels of the full-size output and must lie inside it; it is refused otherwise, not
// cut. For a full size of 4000 x 3000 and an area of 256 x 256 at (512, 0), the result has the
// pixels that the whole resize would have there.
QImage lanczos_resize_area(const QImage& image, QSize full, QRect area, unsigned max_threads) {
    if (image.isNull() || full.isEmpty() || area.isEmpty() ||
        !QRect(QPoint(0, 0), full).contains(area))
        return {};
    const QImage src = resampler_source(image);
    QImage out(area.size(), QImage::Format_RGBA8888_Premultiplied);
    if (out.isNull() || src.isNull())
        return {};
    try {
        lanczos_resample_area(
            src.constBits(), src.width(), src.height(), src.bytesPerLine(),
            *lanczos_pass_taps(src.width(), full.width(), area.x(), area.x() + area.width()),
            *lanczos_pass_taps(src.height(), full.height(), area.y(), area.y() + area.height()),
            out.bits(), out.bytesPerLine(), max_threads, source_pixel_bytes(src));
    } catch (const std::bad_alloc&) {
        // A null picture, the same answer as for bad arguments, so callers need a single check.
        return {};
    }
    return out;
}

} // namespace imaging
