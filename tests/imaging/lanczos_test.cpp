/*
 * Checks the Lanczos resampler against a slow reference and against itself. ref_kernel, ref_line
 * and reference_resize build the expected picture in doubles, and the size cases allow one level
 * of difference per channel. Where two routes must agree, bytes are compared exactly: several
 * threads against one, plain loops against vector loops, areas against the full render, three-byte
 * and run-length sources against four-byte images. Further tests pin properties such as constant
 * colour, alpha-weighted blending and null results. test_picture supplies repeatable noise, so no
 * picture files are needed.
 */
#include "imaging/lanczos.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

using imaging::lanczos_resize;

// A plain double-precision Lanczos-3 resampler written from the definition (support
// 3 · max(1, in/out), centre (i + 0.5) · in/out, weights clipped to the picture and
// normalised), horizontal pass first with the 8-bit rounding between passes that the
// usual implementations keep, colour limited to alpha at the end.
double ref_kernel(double x) {
    // sin(πv) / (πv) is 0 / 0 at v = 0, so its limit 1 is given directly; this happens when a
    // sample lies exactly on the centre.
    const auto sinc = [](double v) {
        return v == 0.0 ? 1.0 : std::sin(std::numbers::pi * v) / (std::numbers::pi * v);
    };
    return (x >= -3.0 && x < 3.0) ? sinc(x) * sinc(x / 3.0) : 0.0;
}

// Resamples one line of `n` samples spaced `step` apart into `out` samples.
std::vector<double> ref_line(const std::vector<double>& in, int out) {
    const int n = static_cast<int>(in.size());
    const double scale = static_cast<double>(n) / out;
    // Shrinking widens the kernel by the ratio, so that input between two output centres is not
    // skipped; enlarging keeps it at 3 samples a side. 300 to 45 gives fs = 6.67 and a reach of 20
    // samples each way, 20 to 53 gives fs = 1.
    const double fs = std::max(1.0, scale);
    std::vector<double> result(static_cast<std::size_t>(out));
    for (int i = 0; i < out; ++i) {
        const double c = (i + 0.5) * scale;
        // The input samples under the kernel, hi excluded, cut at the ends of the line. For 37 to
        // 11 and i = 0, c is 1.68 and the reach 10.09: lo would be -8 and becomes 0, hi is 12.
        const int lo = std::max(0, static_cast<int>(std::floor(c - 3.0 * fs + 0.5)));
        const int hi = std::min(n, static_cast<int>(std::floor(c + 3.0 * fs + 0.5)));
        double sum = 0.0, wsum = 0.0;
        for (int x = lo; x < hi; ++x) {
            const double w = ref_kernel((x - c + 0.5) / fs);
            sum += w * in[static_cast<std::size_t>(x)];
            wsum += w;
        }
        // Dividing by the sum of the weights really used keeps the brightness level at the edges,
        // where part of the kernel is cut off.
        result[static_cast<std::size_t>(i)] = wsum != 0.0 ? sum / wsum : 0.0;
    }
    return result;
}

// The kernel's negative lobes can push a sum below 0 or above 255, so it is rounded and then
// clamped: 261.3 gives 255, -4.2 gives 0.
int to8(double v) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

QImage reference_resize(const QImage& src, int w, int h) {
    // Premultiplied, so that colour is weighted by its alpha while it is averaged.
    const QImage in = src.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    // Result of the horizontal pass: already w wide but still as high as the source, four channels
    // to a pixel, each an integer from 0 to 255.
    std::vector<int> mid(static_cast<std::size_t>(w) * static_cast<std::size_t>(in.height()) * 4);
    const auto at = [w](int x, int y, int ch) {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                static_cast<std::size_t>(x)) *
                   4 +
               static_cast<std::size_t>(ch);
    };
    for (int y = 0; y < in.height(); ++y) {
        for (int ch = 0; ch < 4; ++ch) {
            std::vector<double> line(static_cast<std::size_t>(in.width()));
            for (int x = 0; x < in.width(); ++x)
                line[static_cast<std::size_t>(x)] = in.constScanLine(y)[4 * x + ch];
            // At equal width the kernel is met only at whole sample distances, where it is 1 at 0
            // and 0 elsewhere, so the line is copied. The same holds for the height below.
            const std::vector<double> out = w == in.width() ? line : ref_line(line, w);
            for (int x = 0; x < w; ++x)
                mid[at(x, y, ch)] = to8(out[static_cast<std::size_t>(x)]);
        }
    }
    QImage result(w, h, QImage::Format_RGBA8888_Premultiplied);
    for (int x = 0; x < w; ++x) {
        for (int ch = 0; ch < 4; ++ch) {
            std::vector<double> line(static_cast<std::size_t>(in.height()));
            for (int y = 0; y < in.height(); ++y)
                line[static_cast<std::size_t>(y)] = mid[at(x, y, ch)];
            const std::vector<double> out = h == in.height() ? line : ref_line(line, h);
            for (int y = 0; y < h; ++y)
                result.scanLine(y)[4 * x + ch] =
                    static_cast<uchar>(to8(out[static_cast<std::size_t>(y)]));
        }
    }
    // Has to come after both passes: the channels are filtered independently, so colour can end
    // above alpha, which a premultiplied pixel must not have.
    for (int y = 0; y < h; ++y) {
        uchar* p = result.scanLine(y);
        for (int x = 0; x < w; ++x)
            for (int ch = 0; ch < 3; ++ch)
                p[4 * x + ch] = std::min(p[4 * x + ch], p[4 * x + 3]);
    }
    return result;
}

// Noise with varying alpha, plus hard edges so that the kernel's negative lobes ring.
QImage test_picture(int w, int h, unsigned seed) {
    // A fixed seed repeats the picture within one build. Which bytes come out depends on the
    // standard library, so the tests derive their expectations from the picture instead of storing
    // them.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Blocks of 5 × 7 pixels, one in three of them opaque white, lined up along diagonals.
            if ((x / 5 + y / 7) % 3 == 0)
                img.setPixelColor(x, y, QColor(255, 255, 255, 255));
            else
                img.setPixelColor(x, y, QColor(byte(rng), byte(rng), byte(rng), byte(rng)));
        }
    }
    return img;
}

// Largest difference of any byte. Four bytes a pixel are read, so both images need a four-byte
// format. The EXPECT lines report a mismatch in size or format without stopping, and the loops
// stay inside the smaller size.
int max_channel_difference(const QImage& a, const QImage& b) {
    EXPECT_EQ(a.size(), b.size());
    EXPECT_EQ(a.format(), b.format());
    int worst = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int i = 0; i < 4 * std::min(a.width(), b.width()); ++i)
            worst = std::max(worst, std::abs(a.constScanLine(y)[i] - b.constScanLine(y)[i]));
    return worst;
}

// Source width and height, then target width and height.
struct ResizeCase {
    int sw, sh, dw, dh;
};

class LanczosAgainstReference : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(LanczosAgainstReference, StaysWithinOneLevelPerChannel) {
    const ResizeCase c = GetParam();
    // The seed comes from the case, 37 · 31 + 7 = 1154 for the first one, so a failure comes back
    // with the same picture.
    const QImage src = test_picture(c.sw, c.sh, static_cast<unsigned>(c.sw * 31 + c.dh));
    const QImage got = lanczos_resize(src, c.dw, c.dh);
    ASSERT_FALSE(got.isNull());
    EXPECT_EQ(got.format(), QImage::Format_RGBA8888_Premultiplied);
    EXPECT_LE(max_channel_difference(got, reference_resize(src, c.dw, c.dh)), 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LanczosAgainstReference,
                         ::testing::Values(ResizeCase{37, 23, 11, 7},    // shrink, odd factors
                                           ResizeCase{20, 15, 53, 41},   // enlarge
                                           ResizeCase{200, 9, 30, 9},    // horizontal pass only
                                           ResizeCase{9, 120, 9, 17},    // vertical pass only
                                           ResizeCase{300, 240, 45, 36}, // wide support
                                           ResizeCase{7, 5, 1, 1},       // one pixel
                                           ResizeCase{1, 1, 6, 4}),      // from one pixel
                         [](const auto& param_info) {
                             // Test names may hold only letters, digits and underscores, hence a
                             // form like 37x23to11x7.
                             const ResizeCase& c = param_info.param;
                             return std::to_string(c.sw) + "x" + std::to_string(c.sh) + "to" +
                                    std::to_string(c.dw) + "x" + std::to_string(c.dh);
                         });

TEST(Lanczos, ThreadedResultEqualsSingleThreaded) {
    // Large enough to be split across threads in both passes.
    const QImage src = test_picture(900, 700, 7);
    const QImage single = lanczos_resize(src, 610, 480, 1);
    // The bytes must not depend on how the work is divided, nor on 0 being passed as the count.
    for (unsigned threads : {0u, 3u, 16u})
        EXPECT_EQ(lanczos_resize(src, 610, 480, threads), single) << threads << " threads";
}

TEST(Lanczos, PlainLoopsGiveTheBytesOfTheVectorLoops) {
    // Odd tap counts at the picture's edges and rows whose length is no multiple of the
    // vector width take the loops' remainders.
    const QImage src = test_picture(301, 173, 5);
    // From 301 × 173: both sides shrink, both grow, then the height changes alone and the width
    // alone.
    for (const QSize s : {QSize(97, 61), QSize(613, 419), QSize(301, 57), QSize(45, 173)}) {
        const QImage vector = lanczos_resize(src, s.width(), s.height(), 1);
        // The switch lasts beyond the call, so it is set back before the comparison; later tests
        // would otherwise run on the plain loops.
        imaging::lanczos_use_vector_instructions(false);
        const QImage plain = lanczos_resize(src, s.width(), s.height(), 1);
        imaging::lanczos_use_vector_instructions(true);
        EXPECT_EQ(plain, vector) << s.width() << "x" << s.height();
    }
}

// Areas of the full render, tiled or alone, are the bytes the full render holds there.
TEST(Lanczos, AreaIsTheFullRenderCutOut) {
    const QImage src = test_picture(120, 90, 9);
    // Enlarged, shrunk, then with the width kept and with the height kept, so each pass is also
    // tiled on its own.
    for (const QSize full : {QSize(517, 389), QSize(41, 29), QSize(120, 301), QSize(333, 90)}) {
        const QImage whole = lanczos_resize(src, full.width(), full.height(), 1);
        // Neither size divides 517: tiles of 64 end in a column 5 wide, tiles of 37 in one 36
        // wide.
        for (const int tile : {64, 37}) {
            // Left unfilled: the tiles have to cover it completely for the comparison below to
            // hold.
            QImage tiled(full, QImage::Format_RGBA8888_Premultiplied);
            for (int y = 0; y < full.height(); y += tile) {
                for (int x = 0; x < full.width(); x += tile) {
                    const QRect area =
                        QRect(x, y, tile, tile).intersected(QRect(QPoint(0, 0), full));
                    const QImage part = imaging::lanczos_resize_area(src, full, area, 1);
                    // Stops here on a mismatch, because the copy below relies on part having the
                    // size of the area.
                    ASSERT_EQ(part.size(), area.size());
                    for (int row = 0; row < area.height(); ++row)
                        std::memcpy(tiled.scanLine(area.y() + row) +
                                        4 * static_cast<std::ptrdiff_t>(area.x()),
                                    part.constScanLine(row),
                                    static_cast<std::size_t>(area.width()) * 4);
                }
            }
            EXPECT_EQ(max_channel_difference(tiled, whole), 0)
                << full.width() << "x" << full.height() << " in tiles of " << tile;
        }
    }
    // Columns 40 to 50 reach one past the last column, 49, of a render 50 wide. Such an area is
    // refused with a null image, not clipped.
    EXPECT_TRUE(imaging::lanczos_resize_area(src, {50, 50}, QRect(40, 0, 11, 5)).isNull());
}

// An opaque picture read in three bytes a pixel renders the bytes of its premultiplied
// four-byte form: through both passes, either pass alone and none, whole and in areas.
TEST(Lanczos, OpaqueThreeBytePictureRendersAsItsFourByteForm) {
    // RGB32 carries no alpha, so the noise's varying alpha is gone and both forms below describe
    // the same opaque pixels.
    QImage opaque = test_picture(131, 97, 11).convertToFormat(QImage::Format_RGB32);
    const QImage rgb = opaque.convertToFormat(QImage::Format_RGB888);
    const QImage rgba = opaque.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    // Copies of a QImage share their pixels, so equal addresses prove it. constBits() matters
    // here: bits() could detach and return a new address.
    ASSERT_EQ(imaging::resampler_source(rgb).constBits(), rgb.constBits()); // not converted
    for (const QSize full : {QSize(61, 40), QSize(300, 211), QSize(131, 50), QSize(47, 97),
                             QSize(131, 97)}) {
        for (const unsigned threads : {1u, 0u}) {
            EXPECT_EQ(lanczos_resize(rgb, full.width(), full.height(), threads),
                      lanczos_resize(rgba, full.width(), full.height(), threads))
                << full.width() << "x" << full.height();
        }
        // For 61 × 40 this is 29 × 17 at 20, 10, away from the borders, so the area's own offset
        // has to be taken into account on both axes.
        const QRect area = QRect(full.width() / 3, full.height() / 4, 29, 17)
                               .intersected(QRect(QPoint(0, 0), full));
        EXPECT_EQ(imaging::lanczos_resize_area(rgb, full, area, 1),
                  imaging::lanczos_resize_area(rgba, full, area, 1))
            << full.width() << "x" << full.height() << " area";
    }
}

// A picture kept as runs of equal pixels renders the bytes of the image it was made of,
// opaque three-byte and translucent alike, through both passes, either alone and none.
TEST(Lanczos, PictureKeptAsRunsRendersAsTheImage) {
    // Flat bands between noisy ones: runs long and short, a row's first run included.
    QImage banded = test_picture(131, 97, 5);
    // Rows 20 to 59 get a flat stretch 90 wide, and rows 27, 36, 45 and 54 are flat from end to
    // end. From row 40 on the flat colour has alpha 128.
    for (int y = 20; y < 60; ++y)
        for (int x = 0; x < 131; ++x)
            if (x < 90 || y % 9 == 0)
                banded.setPixelColor(x, y, QColor(30, 60, 90, y < 40 ? 255 : 128));
    const QImage opaque = banded.convertToFormat(QImage::Format_RGB32)
                              .convertToFormat(QImage::Format_RGB888);
    const QImage translucent =
        banded.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    for (const QImage& image : {opaque, translucent}) {
        const imaging::PixelRuns runs = imaging::pixel_runs(image);
        ASSERT_EQ(runs.width, 131);
        ASSERT_EQ(runs.height, 97);
        EXPECT_EQ(runs.opaque, image.format() == QImage::Format_RGB888); // else alpha 128 too
        // Fewer runs than pixels shows that equal neighbours really were merged.
        EXPECT_LT(runs.colour.size(), std::size_t{131} * 97);
        EXPECT_EQ(runs.to_image(QRect(0, 0, 131, 97)),
                  image.convertToFormat(QImage::Format_RGBA8888_Premultiplied));
        for (const QSize full : {QSize(61, 40), QSize(300, 211), QSize(131, 50), QSize(47, 97),
                                 QSize(131, 97)}) {
            for (const QRect area : {QRect(QPoint(0, 0), full),
                                     QRect(full.width() / 3, full.height() / 4, 29, 17)}) {
                // Taps are worked out for one axis at a time, from the source length, the full
                // target length and the output range wanted, end excluded. They are built once and
                // serve both thread counts below.
                const auto columns = imaging::lanczos_pass_taps(
                    131, full.width(), area.x(), area.x() + area.width());
                const auto rows = imaging::lanczos_pass_taps(97, full.height(), area.y(),
                                                             area.y() + area.height());
                for (const unsigned threads : {1u, 0u}) {
                    QImage got(area.size(), QImage::Format_RGBA8888_Premultiplied);
                    // A new QImage holds whatever was in memory; cleared first, a pixel that the
                    // call leaves out looks the same on each run.
                    got.fill(Qt::transparent);
                    imaging::lanczos_resample_area(runs, *columns, *rows, got.bits(),
                                                   got.bytesPerLine(), threads);
                    EXPECT_EQ(got, imaging::lanczos_resize_area(image, full, area, 1))
                        << image.format() << " " << full.width() << "x" << full.height()
                        << " at " << area.x() << "," << area.y();
                }
            }
        }
    }
}

// Opaque is what every pixel says, in whichever form the picture came.
TEST(Lanczos, RunsOfAnOpaquePictureSayTheyAreOpaque) {
    // The noise is overwritten pixel by pixel; what stays of it is a format with an alpha channel,
    // which alone must not make the runs translucent.
    QImage image = test_picture(40, 30, 2).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixelColor(x, y, QColor(x * 5, y * 7, 9, 255));
    EXPECT_TRUE(imaging::pixel_runs(image).opaque);
    EXPECT_TRUE(imaging::pixel_runs(image.convertToFormat(QImage::Format_RGB888)).opaque);
    image.setPixelColor(39, 29, QColor(1, 2, 3, 254)); // the very last pixel
    EXPECT_FALSE(imaging::pixel_runs(image).opaque);
}

// A run is never longer than its count can say: a wider flat row is split.
TEST(Lanczos, LongFlatRowIsSplitIntoRunsThatReadBackWhole) {
    QImage wide(70000, 2, QImage::Format_RGB888);
    wide.fill(QColor(200, 10, 10));
    wide.setPixelColor(69999, 1, QColor(0, 0, 0));
    // Runs end with their row. Were they to go on into the next one, the 139999 red pixels would
    // fit in 3 runs and the total would be 4, not 5.
    const imaging::PixelRuns runs = imaging::pixel_runs(wide);
    EXPECT_EQ(runs.colour.size(), 5u); // 65535 + 4465, then 65535 + 4464 + 1
    EXPECT_EQ(runs.to_image(QRect(0, 0, 70000, 2)),
              wide.convertToFormat(QImage::Format_RGBA8888_Premultiplied));
    // Starts inside one run and ends in the next: nine red pixels out of the run of 4464, then the
    // black one.
    EXPECT_EQ(runs.to_image(QRect(69990, 1, 10, 1)),
              wide.copy(69990, 1, 10, 1).convertToFormat(QImage::Format_RGBA8888_Premultiplied));
}

// Weights that did not add up to one would shift a flat colour, for instance 180 to 179. No
// difference is allowed, neither shrinking nor enlarging.
TEST(Lanczos, ConstantPictureStaysConstant) {
    for (const ResizeCase c : {ResizeCase{64, 48, 13, 9}, ResizeCase{10, 10, 77, 31}}) {
        QImage src(c.sw, c.sh, QImage::Format_RGBA8888_Premultiplied);
        src.fill(QColor(40, 120, 200, 180));
        QImage expected(c.dw, c.dh, QImage::Format_RGBA8888_Premultiplied);
        expected.fill(QColor(40, 120, 200, 180));
        const QImage got = lanczos_resize(src, c.dw, c.dh);
        EXPECT_EQ(max_channel_difference(got, expected), 0) << c.sw << "->" << c.dw;
    }
}

// The source is converted first, so that equal formats are compared and the test shows unchanged
// bytes.
TEST(Lanczos, SameSizeIsExact) {
    const QImage src =
        test_picture(33, 21, 3).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    EXPECT_EQ(lanczos_resize(src, 33, 21), src);
}

TEST(Lanczos, TransparentPixelsLendNoColour) {
    // Opaque red beside fully transparent pixels whose stored colour is green: only the
    // alpha-weighted colour may spread, so no output pixel turns green.
    QImage src(40, 40, QImage::Format_ARGB32);
    // The edge at x = 20 falls on the centre of output column 6, (6 + 0.5) · 40 / 13 = 20, so that
    // column mixes both halves.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            src.setPixel(x, y, x < 20 ? qRgba(255, 0, 0, 255) : qRgba(0, 255, 0, 0));
    // Back in straight alpha, qGreen() is the colour itself, not the colour times alpha.
    const QImage got = lanczos_resize(src, 13, 17).convertToFormat(QImage::Format_ARGB32);
    bool saw_partial_alpha = false;
    for (int y = 0; y < got.height(); ++y) {
        for (int x = 0; x < got.width(); ++x) {
            const QRgb p = got.pixel(x, y);
            if (qAlpha(p) > 0 && qAlpha(p) < 255)
                saw_partial_alpha = true;
            // Fainter pixels are left out: at alpha 8 one stored level becomes about 255 / 8 = 32
            // once alpha is divided out, so mere rounding could look like green.
            if (qAlpha(p) > 8) {
                EXPECT_LE(qGreen(p), 4) << x << "," << y;
            }
        }
    }
    // Without a blended pixel the check on green would have shown nothing.
    EXPECT_TRUE(saw_partial_alpha);
}

TEST(Lanczos, RingingNeverLiftsColourAboveAlpha) {
    // Noisy alpha makes the negative lobes push colour and alpha apart; a premultiplied
    // pixel whose colour exceeds its alpha would draw wrongly.
    const QImage src = test_picture(48, 40, 11);
    // One enlarges and one shrinks.
    for (const QSize s : {QSize(131, 97), QSize(17, 13)}) {
        const QImage got = lanczos_resize(src, s.width(), s.height());
        for (int y = 0; y < got.height(); ++y) {
            // The fourth byte of a pixel is alpha. The bytes are compared raw, without a
            // conversion that could hide an excess.
            const uchar* p = got.constScanLine(y);
            for (int x = 0; x < got.width(); ++x)
                for (int ch = 0; ch < 3; ++ch)
                    ASSERT_LE(p[4 * x + ch], p[4 * x + 3]) << s.width() << ": " << x << "," << y;
        }
    }
}

// No source and a zero width both give a null image, so a caller can tell the refusal by isNull().
TEST(Lanczos, RefusesEmptyInputAndSizes) {
    EXPECT_TRUE(lanczos_resize(QImage(), 10, 10).isNull());
    EXPECT_TRUE(lanczos_resize(test_picture(4, 4, 1), 0, 5).isNull());
}

} // namespace
