#pragma once
// Lanczos (a = 3) resampling of premultiplied 8-bit RGBA pictures, in two separable
// passes, widened by the scale factor when shrinking so that small renders do not alias.

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace imaging {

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
// The taps of output samples [begin, end) only, as lanczos_taps gives them.
std::vector<LanczosTaps> lanczos_taps(int in_size, int out_size, int begin, int end);

// Resamples a picture of 4-byte pixels whose fourth byte is alpha and whose colour bytes
// are premultiplied by it. Large outputs are split across threads; `max_threads` 0 means
// one per hardware thread, 1 keeps everything on the caller's thread.
void lanczos_resample(const std::uint8_t* src, int src_w, int src_h, std::ptrdiff_t src_stride,
                      std::uint8_t* dst, int dst_w, int dst_h, std::ptrdiff_t dst_stride,
                      unsigned max_threads = 0);

// The part `area_x, area_y, area_w × area_h` of the picture resampled to full_w × full_h,
// byte for byte what the whole render holds there; `dst` receives the area only. An area
// outside the full size renders nothing.
void lanczos_resample_area(const std::uint8_t* src, int src_w, int src_h, std::ptrdiff_t src_stride,
                           int full_w, int full_h, int area_x, int area_y, int area_w, int area_h,
                           std::uint8_t* dst, std::ptrdiff_t dst_stride, unsigned max_threads = 0);

// The fixed-point taps of one pass for output samples [begin, end) when `in_size` samples
// become `out_size`: made once and shared by the areas that use them, as the tiles of one
// column of a render share their columns' taps.
struct LanczosPassTaps;
std::shared_ptr<const LanczosPassTaps> lanczos_pass_taps(int in_size, int out_size, int begin,
                                                         int end);
// As the other lanczos_resample_area, the area and full size given by the taps of its
// columns and rows; nothing is rendered when they were made for another source size.
// `src_pixel_bytes` 3 reads an opaque source of 3-byte pixels (R, G, B), rendered byte for
// byte as its 4-byte premultiplied form would be.
void lanczos_resample_area(const std::uint8_t* src, int src_w, int src_h, std::ptrdiff_t src_stride,
                           const LanczosPassTaps& columns, const LanczosPassTaps& rows,
                           std::uint8_t* dst, std::ptrdiff_t dst_stride, unsigned max_threads = 0,
                           int src_pixel_bytes = 4);

// A picture kept as runs of equal pixels, row by row, each run's pixel in its 4-byte
// premultiplied form: a drawn chart, mostly flat colour, takes a tenth of its pixels' room.
struct PixelRuns {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> row_start; // each row's first run, then the count of runs
    std::vector<std::uint32_t> colour;    // the pixel's bytes, in memory order
    std::vector<std::uint16_t> length;
    bool opaque = false; // every pixel's alpha 255
    bool empty() const { return width <= 0 || height <= 0; }
    // Pixels [x0, x1) of row y, 4 bytes each, written at out.
    void read(int y, int x0, int x1, std::uint8_t* out) const;
    // The pixels of `area` as Format_RGBA8888_Premultiplied; null outside the picture.
    QImage to_image(QRect area) const;
    std::size_t bytes() const;
};
// The picture as runs, read as the resampler reads it (resampler_source); empty once the
// runs would take more than `max_bytes` (a photograph has few equal neighbours).
PixelRuns pixel_runs(const QImage& image,
                     std::size_t max_bytes = std::numeric_limits<std::size_t>::max());
// As the other lanczos_resample_area, from the runs: byte for byte what the image they
// were made of renders.
void lanczos_resample_area(const PixelRuns& src, const LanczosPassTaps& columns,
                           const LanczosPassTaps& rows, std::uint8_t* dst,
                           std::ptrdiff_t dst_stride, unsigned max_threads = 0);

// The picture as the resampler reads it: premultiplied RGBA, or opaque RGB888 kept as it is
// (a quarter smaller); any other format is converted.
QImage resampler_source(const QImage& image);
// 3 for an RGB888 source, else 4.
int source_pixel_bytes(const QImage& source);

// Whether the vector loops may be used where the processor has them (they are by
// default); the plain loops give the same bytes. Returns whether the processor has them.
bool lanczos_use_vector_instructions(bool allowed);

// The picture resized to w × h, as Format_RGBA8888_Premultiplied; any input format other
// than RGB888 is converted first. A null image for a null input, a size below 1 × 1, or a size whose
// buffers cannot be allocated.
QImage lanczos_resize(const QImage& image, int w, int h, unsigned max_threads = 0);
// The part `area` of the picture resized to `full`, as the whole render holds it there;
// null as lanczos_resize, or for an area not inside `full`.
QImage lanczos_resize_area(const QImage& image, QSize full, QRect area, unsigned max_threads = 0);

} // namespace imaging
