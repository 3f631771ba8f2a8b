// The burn chart views at work. Goals:
// - one viewer maximised on a 3840 × 2160 screen holds at most 64 MiB of rendered pixels at
//   every zoom from 12 % to 800 %, while zooming included (counter peak_MiB);
// - a zoom step at 800 % costs at most 1.5 × resampling one view's worth of pixels
//   (BM_ZoomStepsAt800 against BM_ResampleOneViewAt800: both take the same two steps);
// - eight 936 × 936 viewers at 800 % add at most 64 MiB together to the program without
//   them (counter added_MiB of BM_EightViewersAt800, the process's resident memory).
// Run with
//   burn_view_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

#include <benchmark/benchmark.h>

#include "formulas/burn_full_window.h"
#include "imaging/burn_geometry.h"
#include "imaging/burn_picture.h"
#include "formulas/burn_picture_view.h"
#include "imaging/lanczos.h"
#include "files/resource_paths.h"
#include "imaging/image_threads.h"

namespace {

using namespace formulas;
using namespace imaging;

constexpr double MIB = 1024.0 * 1024.0;

// The chart the program ships, decoded once and shared as the views share it.
std::shared_ptr<const QImage> chart() {
    static const SharedBurnPicture picture =
        shared_burn_picture(files::resource_path(BURN_PICTURE_NAME), true);
    if (!picture.ok())
        qFatal("bong.png not found beside the benchmark");
    return picture.value();
}

// The same kept as runs, as the program's views share it.
std::shared_ptr<const PixelRuns> chart_runs() {
    static const SharedBurnRuns runs = shared_burn_runs(files::resource_path(BURN_PICTURE_NAME));
    if (!runs.ok())
        qFatal("bong.png not found beside the benchmark");
    return runs.value();
}

struct Viewer {
    std::unique_ptr<QWidget> host;
    BurnPictureView* view = nullptr;
    explicit Viewer(QSize size)
        : host(std::make_unique<QWidget>()) {
        auto* lay = new QVBoxLayout(host.get());
        lay->setContentsMargins(0, 0, 0, 0);
        view = new BurnPictureView(host.get(), BURN_VIEWER_LIMITS);
        lay->addWidget(view);
        host->resize(size);
        host->show();
        view->set_picture(chart_runs());
        view->render();
    }
    // The widgets belong to this one viewer.
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;
    void zoom_to_max() {
        while (view->zoom() < BURN_VIEWER_LIMITS.max_zoom)
            view->zoom_in();
    }
};

// From the smallest zoom to the largest and back, scrolling to the middle at each step.
void BM_MaximisedViewerAllZooms(benchmark::State& state) {
    Viewer v(QSize(3840, 2160 - 80)); // the screen less a panel
    for (auto _ : state) {
        while (v.view->zoom() > BURN_VIEWER_LIMITS.min_zoom)
            v.view->zoom_out();
        while (v.view->zoom() < BURN_VIEWER_LIMITS.max_zoom) {
            v.view->zoom_in();
            v.view->hbar()->setValue(v.view->hbar()->maximum() / 2);
            v.view->vbar()->setValue(v.view->vbar()->maximum() / 2);
        }
    }
    state.counters["peak_MiB"] = static_cast<double>(v.view->tiles().peak_bytes()) / MIB;
    state.counters["budget_MiB"] = static_cast<double>(v.view->tiles().budget()) / MIB;
}
BENCHMARK(BM_MaximisedViewerAllZooms)->Unit(benchmark::kMillisecond)->Iterations(3);

// The canvas of a 936 × 936 viewer window.
constexpr QSize VIEWER_CANVAS(912, 820);

// Argument: the threads that resample tiles (0: the view's default, 1: the caller's only).
void BM_ZoomStepsAt800(benchmark::State& state) {
    Viewer v(VIEWER_CANVAS);
    v.view->set_render_threads(static_cast<unsigned>(state.range(0)));
    v.zoom_to_max();
    v.view->hbar()->setValue(v.view->hbar()->maximum() / 3);
    v.view->vbar()->setValue(v.view->vbar()->maximum() / 3);
    for (auto _ : state) {
        v.view->zoom_out(); // 800 % to 677 %
        v.view->zoom_in();  // and back
    }
    state.counters["view_px"] = VIEWER_CANVAS.width() * VIEWER_CANVAS.height();
}
BENCHMARK(BM_ZoomStepsAt800)
    ->ArgName("threads")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Scrolling at 800 %: a sweep along the picture by a tenth of the view a step, each step
// resampling the tiles that come into view. Argument: the resampling threads.
void BM_ScrollAt800(benchmark::State& state) {
    Viewer v(VIEWER_CANVAS);
    v.view->set_render_threads(static_cast<unsigned>(state.range(0)));
    v.zoom_to_max();
    QScrollBar* bar = v.view->hbar();
    const int step = std::max(1, bar->pageStep() / 10);
    int direction = 1;
    for (auto _ : state) {
        if (bar->value() + direction * step > bar->maximum() ||
            bar->value() + direction * step < bar->minimum())
            direction = -direction;
        bar->setValue(bar->value() + direction * step);
    }
    state.counters["tiles_rendered"] = static_cast<double>(v.view->tiles().rendered());
}
BENCHMARK(BM_ScrollAt800)->ArgName("threads")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One view's worth of pixels resampled at each of the same two scales, on every thread.
void BM_ResampleOneViewAt800(benchmark::State& state) {
    Viewer v(VIEWER_CANVAS);
    v.zoom_to_max();
    const QSize at800 = v.view->photo_size();
    v.view->zoom_out();
    const QSize at677 = v.view->photo_size();
    const QRect area(QPoint(100, 100), v.view->canvas_size());
    const auto threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        QImage a = lanczos_resize_area(*chart(), at677, area, threads);
        QImage b = lanczos_resize_area(*chart(), at800, area, threads);
        benchmark::DoNotOptimize(a.constBits());
        benchmark::DoNotOptimize(b.constBits());
    }
}
BENCHMARK(BM_ResampleOneViewAt800)
    ->ArgName("threads")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

long resident_bytes() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4096 : 0;
}

// Eight real viewer windows (936 × 936 on this screen size), each zoomed to 800 %.
void BM_EightViewersAt800(benchmark::State& state) {
    QWidget owner; // stands for the formulas window
    chart_runs();
    for (auto _ : state) {
        QApplication::processEvents();
        const long before = resident_bytes();
        std::vector<BurnFullWindow*> viewers;
        std::size_t tiles = 0;
        for (int i = 0; i < 8; ++i) {
            auto* w = new BurnFullWindow(&owner, files::resource_path(BURN_PICTURE_NAME));
            w->resize(936, 936);
            w->show();
            w->view()->render();
            while (w->view()->zoom() < BURN_VIEWER_LIMITS.max_zoom)
                w->view()->zoom_in();
            QApplication::processEvents();
            viewers.push_back(w);
        }
        for (BurnFullWindow* w : viewers) {
            w->view()->canvas()->repaint();
            tiles += w->view()->tiles().bytes();
        }
        state.counters["added_MiB"] = static_cast<double>(resident_bytes() - before) / MIB;
        state.counters["tiles_MiB"] = static_cast<double>(tiles) / MIB;
        for (BurnFullWindow* w : viewers)
            delete w;
        QApplication::processEvents();
    }
}
BENCHMARK(BM_EightViewersAt800)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

