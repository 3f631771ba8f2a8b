#pragma once
// Lanczos (a = 3) resampling of premultiplied 8-bit RGBA pictures, in two separable
// passes, widened by the scale factor when shrinking so that small renders do not alias.

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace formulas {

// The Lanczos window sinc(x) · sinc(x / 3), zero outside [-3, 3).
double lanczos3(double x);

// Weights of one output sample of a pass: input samples [first, first + weights.size()).
struct LanczosTaps {
    int first = 0;
    std::vector<double> weights; // normalised to sum 1
};

// The taps of every output sample when `in_size` samples become `out_size`: centre at
// (i + 0.5) · in/out, support 3 · max(1, in/out), weights clipped to the picture and
// normalised.
std::vector<LanczosTaps> lanczos_taps(int in_size, int out_size);

// Resamples a picture of 4-byte pixels whose fourth byte is alpha and whose colour bytes
// are premultiplied by it. Large outputs are split across threads; `max_threads` 0 means
// one per hardware thread, 1 keeps everything on the caller's thread.
void lanczos_resample(const std::uint8_t* src, int src_w, int src_h, std::ptrdiff_t src_stride,
                      std::uint8_t* dst, int dst_w, int dst_h, std::ptrdiff_t dst_stride,
                      unsigned max_threads = 0);

// The picture resized to w × h, as Format_RGBA8888_Premultiplied; any input format is
// converted first. A null image for a null input, a size below 1 × 1, or a size whose
// buffers cannot be allocated.
QImage lanczos_resize(const QImage& image, int w, int h, unsigned max_threads = 0);

} // namespace formulas
