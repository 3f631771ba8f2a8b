/*
 * Resizes RGBA pictures with a Lanczos filter, one direction at a time. lanczos_resize brings the
 * picture into premultiplied form and allocates the output; lanczos_resample then picks the passes
 * needed, horizontal before vertical. For each pass lanczos_taps computes the weights in floating
 * point and fixed_taps turns them into integers, which the pass applies to rows shared out by
 * parallel_rows. Threads write separate output rows and only read the source and the taps, so they
 * need no locks.
 */
#include "formulas/lanczos.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <numbers>
#include <system_error>
#include <thread>

#include "shell/serial_image.h"

namespace formulas {

namespace {

constexpr double SUPPORT = 3.0;
// Fixed-point weights: 22 fraction bits leave room for 255 × the sum of |weights|
// (at most about 1.3 for this kernel) in a 32-bit accumulator.
constexpr int PRECISION_BITS = 22;
// Half of one output unit. Accumulators start from it, so the later shift rounds to nearest: a
// weighted sum of 10.5 becomes 11, not 10.
constexpr std::int32_t HALF = std::int32_t{1} << (PRECISION_BITS - 1);
// Below about this many multiply-adds a thread costs more than it saves.
constexpr std::size_t MIN_WORK_PER_THREAD = 250'000;

double sinc(double x) {
    // The limit at zero is 1; the division below would give NaN there.
    if (x == 0.0)
        return 1.0;
    x *= std::numbers::pi;
    return std::sin(x) / x;
}

// The taps of one pass in fixed point, laid out `stride` weights per output sample.
struct FixedTaps {
    // Output sample i reads count[i] input samples from first[i], with weights starting at
    // weights[i * stride].
    std::vector<int> first;
    std::vector<int> count;
    std::vector<std::int32_t> weights;
    int stride = 0;
};

FixedTaps fixed_taps(int in_size, int out_size) {
    const std::vector<LanczosTaps> taps = lanczos_taps(in_size, out_size);
    FixedTaps f;
    for (const LanczosTaps& t : taps)
        f.stride = std::max(f.stride, static_cast<int>(t.weights.size()));
    f.first.resize(taps.size());
    f.count.resize(taps.size());
    // Samples near an edge have fewer taps than the stride; their slots stay zero and the passes
    // stop at count before reaching them.
    f.weights.assign(taps.size() * static_cast<std::size_t>(f.stride), 0);
    for (std::size_t i = 0; i < taps.size(); ++i) {
        f.first[i] = taps[i].first;
        f.count[i] = static_cast<int>(taps[i].weights.size());
        std::int32_t* w = &f.weights[i * static_cast<std::size_t>(f.stride)];
        // Scales each weight by 2^22 and rounds it on its own, so 0.5 becomes 2097152. The integer
        // weights of a sample may therefore sum to slightly more or less than 2^22.
        for (std::size_t k = 0; k < taps[i].weights.size(); ++k)
            w[k] = static_cast<std::int32_t>(
                std::lround(std::ldexp(taps[i].weights[k], PRECISION_BITS)));
    }
    return f;
}

inline std::uint8_t clip8(std::int32_t acc) {
    // The shift keeps the sign, so a sum pulled below zero by negative weights clamps to 0 and
    // does not wrap to a bright value.
    acc >>= PRECISION_BITS;
    return static_cast<std::uint8_t>(std::clamp(acc, 0, 255));
}

// Ringing can lift a colour above its alpha; a premultiplied pixel must not exceed it.
void clamp_to_alpha(std::uint8_t* row, int w) {
    // With alpha 120, a pixel of 130, 40, 0 becomes 120, 40, 0.
    for (int x = 0; x < w; ++x) {
        std::uint8_t* p = row + 4 * static_cast<std::ptrdiff_t>(x);
        p[0] = std::min(p[0], p[3]);
        p[1] = std::min(p[1], p[3]);
        p[2] = std::min(p[2], p[3]);
    }
}

// Runs fn(begin, end) over [0, rows) in contiguous chunks, on up to `threads` threads
// (the caller's included). A thread that cannot be started leaves its chunk to the caller.
template <typename Fn> void parallel_rows(int rows, unsigned threads, Fn fn) {
    threads = std::clamp<unsigned>(threads, 1, static_cast<unsigned>(std::max(rows, 1)));
    if (threads == 1) {
        fn(0, rows);
        return;
    }
    // Rounded up so that the chunks cover every row: 10 rows on 4 threads give chunks of 3, with
    // the caller taking 0 to 3 and the others 3 to 6, 6 to 9 and 9 to 10. With 5 rows the chunk is
    // 2, and only two threads are started.
    const int chunk = (rows + static_cast<int>(threads) - 1) / static_cast<int>(threads);
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    std::vector<std::pair<int, int>> left_over;
    for (int begin = chunk; begin < rows; begin += chunk) {
        const int end = std::min(rows, begin + chunk);
        try {
            pool.emplace_back(fn, begin, end);
        } catch (const std::system_error&) {
            left_over.emplace_back(begin, end);
        }
    }
    // The caller works on the first chunk while the started threads run, then takes over the
    // chunks that got no thread.
    fn(0, std::min(rows, chunk));
    for (const auto& [b, e] : left_over)
        fn(b, e);
    // The passes hand over lambdas that capture their locals by reference, so the threads must
    // finish before this function returns.
    for (std::thread& t : pool)
        t.join();
}

unsigned thread_count(unsigned max_threads, std::size_t work) {
    unsigned hw =
        max_threads != 0 ? max_threads : std::max(1u, std::thread::hardware_concurrency());
    // Caps the threads by the amount of work, even when max_threads asks for more: 600,000
    // multiply-adds allow at most 3, and anything under 250,000 stays on the caller.
    const std::size_t useful = work / MIN_WORK_PER_THREAD + 1;
    return static_cast<unsigned>(std::min<std::size_t>(hw, useful));
}

void horizontal_pass(const std::uint8_t* src, std::ptrdiff_t src_stride, int rows,
                     std::uint8_t* dst, std::ptrdiff_t dst_stride, int dst_w, const FixedTaps& taps,
                     unsigned max_threads, bool last_pass) {
    // An upper estimate in multiply-adds, four channels per tap, since stride is the longest tap
    // count.
    const std::size_t work = static_cast<std::size_t>(rows) * static_cast<std::size_t>(dst_w) *
                             static_cast<std::size_t>(taps.stride) * 4;
    parallel_rows(rows, thread_count(max_threads, work), [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const std::uint8_t* in = src + y * src_stride;
            std::uint8_t* out = dst + y * dst_stride;
            for (int x = 0; x < dst_w; ++x) {
                const std::int32_t* w = &taps.weights[static_cast<std::size_t>(x) *
                                                      static_cast<std::size_t>(taps.stride)];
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
            // Skipped for the intermediate picture, because the vertical pass can ring again and
            // clamps its own output.
            if (last_pass)
                clamp_to_alpha(out, dst_w);
        }
    });
}

void vertical_pass(const std::uint8_t* src, std::ptrdiff_t src_stride, int w, std::uint8_t* dst,
                   std::ptrdiff_t dst_stride, int dst_h, const FixedTaps& taps,
                   unsigned max_threads) {
    // A row is treated as plain bytes, since all four channels of all pixels in it share the same
    // vertical weights.
    const std::size_t row_len = static_cast<std::size_t>(w) * 4;
    const std::size_t work =
        static_cast<std::size_t>(dst_h) * row_len * static_cast<std::size_t>(taps.stride);
    parallel_rows(dst_h, thread_count(max_threads, work), [&](int begin, int end) {
        // One accumulator per byte of a row, owned by this chunk and reused for each of its output
        // rows.
        std::vector<std::int32_t> acc(row_len);
        for (int y = begin; y < end; ++y) {
            std::fill(acc.begin(), acc.end(), HALF);
            const std::int32_t* wy =
                &taps.weights[static_cast<std::size_t>(y) * static_cast<std::size_t>(taps.stride)];
            const int first = taps.first[static_cast<std::size_t>(y)];
            const int n = taps.count[static_cast<std::size_t>(y)];
            // Row by row, so the inner loop runs over contiguous bytes.
            for (int k = 0; k < n; ++k) {
                // Stays inside the source because the taps were clipped to its height.
                const std::uint8_t* s = src + (first + k) * src_stride;
                const std::int32_t wk = wy[k];
                std::int32_t* a = acc.data();
                for (std::size_t i = 0; i < row_len; ++i)
                    a[i] += s[i] * wk;
            }
            std::uint8_t* out = dst + y * dst_stride;
            for (std::size_t i = 0; i < row_len; ++i)
                out[i] = clip8(acc[i]);
            clamp_to_alpha(out, w);
        }
    });
}

} // namespace

double lanczos3(double x) {
    if (x >= -SUPPORT && x < SUPPORT)
        return sinc(x) * sinc(x / SUPPORT);
    return 0.0;
}

std::vector<LanczosTaps> lanczos_taps(int in_size, int out_size) {
    std::vector<LanczosTaps> taps;
    if (in_size <= 0 || out_size <= 0)
        return taps;
    const double scale = static_cast<double>(in_size) / out_size;
    // Shrinking stretches the kernel over more input samples; enlarging leaves it at its natural
    // width. Going from 100 to 50 samples gives a support of 6, about 12 taps per output sample.
    const double filter_scale = std::max(scale, 1.0);
    const double support = SUPPORT * filter_scale;
    taps.resize(static_cast<std::size_t>(out_size));
    for (int i = 0; i < out_size; ++i) {
        // Centres are measured with pixel edges at whole numbers. Going from 4 samples to 2, the
        // scale is 2 and output 0 is centred at 1.0; its range of -5 to 7 is clipped to 0 to 4.
        const double centre = (i + 0.5) * scale;
        // Nearest sample, halves rounding up (floor, so a start left of zero rounds down too).
        const int lo = std::max(static_cast<int>(std::floor(centre - support + 0.5)), 0);
        const int hi = std::min(static_cast<int>(std::floor(centre + support + 0.5)), in_size);
        LanczosTaps& t = taps[static_cast<std::size_t>(i)];
        t.first = lo;
        double sum = 0.0;
        for (int x = lo; x < hi; ++x) {
            // The 0.5 moves from the sample's left edge to its middle: for x = 0, centre 1.0 and
            // filter scale 2 the kernel is taken at -0.25.
            const double w = lanczos3((x - centre + 0.5) / filter_scale);
            t.weights.push_back(w);
            sum += w;
        }
        // Dividing by the sum makes up for taps cut off at the edges, so a flat colour keeps its
        // brightness there.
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
    // For an empty size on either side, dst is left untouched.
    if (src_w <= 0 || src_h <= 0 || dst_w <= 0 || dst_h <= 0)
        return;
    const bool horizontal = dst_w != src_w;
    const bool vertical = dst_h != src_h;

    if (!horizontal && !vertical) {
        // Copied row by row because the two strides may differ; any padding in dst is not written.
        for (int y = 0; y < src_h; ++y)
            std::memcpy(dst + y * dst_stride, src + y * src_stride,
                        static_cast<std::size_t>(src_w) * 4);
        return;
    }
    if (!vertical) {
        horizontal_pass(src, src_stride, src_h, dst, dst_stride, dst_w, fixed_taps(src_w, dst_w),
                        max_threads, true);
        return;
    }
    if (!horizontal) {
        vertical_pass(src, src_stride, src_w, dst, dst_stride, dst_h, fixed_taps(src_h, dst_h),
                      max_threads);
        return;
    }
    // The intermediate picture already has the output's width but still the source's height.
    const std::ptrdiff_t tmp_stride = static_cast<std::ptrdiff_t>(dst_w) * 4;
    std::vector<std::uint8_t> tmp(static_cast<std::size_t>(tmp_stride) *
                                  static_cast<std::size_t>(src_h));
    horizontal_pass(src, src_stride, src_h, tmp.data(), tmp_stride, dst_w, fixed_taps(src_w, dst_w),
                    max_threads, false);
    vertical_pass(tmp.data(), tmp_stride, dst_w, dst, dst_stride, dst_h, fixed_taps(src_h, dst_h),
                  max_threads);
}

QImage lanczos_resize(const QImage& image, int w, int h, unsigned max_threads) {
    if (image.isNull() || w < 1 || h < 1)
        return {};
    // Filtering premultiplied colours weights each pixel by its alpha, so the hidden colour of
    // transparent pixels does not bleed into edges. This format also keeps alpha in the fourth
    // byte, as the passes expect.
    const QImage src = image.format() == QImage::Format_RGBA8888_Premultiplied
                           ? image
                           : shell::convert_serially(image, QImage::Format_RGBA8888_Premultiplied);
    QImage out(w, h, QImage::Format_RGBA8888_Premultiplied);
    if (out.isNull() || src.isNull())
        return {};
    try {
        lanczos_resample(src.constBits(), src.width(), src.height(), src.bytesPerLine(), out.bits(),
                         w, h, out.bytesPerLine(), max_threads);
    } catch (const std::bad_alloc&) {
        // The intermediate pass did not fit in memory: no picture at this size, as when
        // QImage itself cannot allocate the output, rather than ending the program.
        return {};
    }
    return out;
}

} // namespace formulas
