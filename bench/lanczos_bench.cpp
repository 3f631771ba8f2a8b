// Resizing a 2000 × 2000 RGBA picture with the Lanczos resampler. Goal: on one thread at
// most half of Pillow's Image.resize(LANCZOS) for 1200 × 1200 and 300 × 300, with every
// thread at most a fifth. bench/pillow_lanczos.py times Pillow and runs this program
// between its rounds:
//   /usr/bin/python3 bench/pillow_lanczos.py --bench build/bin/lanczos_bench
#include <QImage>

#include <random>

#include <benchmark/benchmark.h>

#include "imaging/lanczos.h"

namespace {

const QImage& source_picture() {
    static const QImage picture = [] {
        QImage img(2000, 2000, QImage::Format_RGBA8888_Premultiplied);
        std::mt19937 rng(1);
        for (int y = 0; y < img.height(); ++y) {
            uchar* p = img.scanLine(y);
            for (int x = 0; x < img.width(); ++x) {
                const uchar a = static_cast<uchar>(rng());
                for (int ch = 0; ch < 3; ++ch)
                    p[4 * x + ch] = static_cast<uchar>(rng() % (a + 1u));
                p[4 * x + 3] = a;
            }
        }
        return img;
    }();
    return picture;
}

// Arguments: output side, thread limit (0: every hardware thread).
void BM_LanczosResize(benchmark::State& state) {
    const QImage& src = source_picture();
    const int side = static_cast<int>(state.range(0));
    const auto threads = static_cast<unsigned>(state.range(1));
    for (auto _ : state) {
        QImage out = imaging::lanczos_resize(src, side, side, threads);
        benchmark::DoNotOptimize(out.constBits());
    }
}

BENCHMARK(BM_LanczosResize)
    ->ArgNames({"side", "threads"})
    ->Args({1200, 0})
    ->Args({300, 0})
    ->Args({1200, 1})
    ->Args({300, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
