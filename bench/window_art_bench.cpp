// Reading the window icon and logo. Goal: an icon.ico of 65,535 entries (1 MB) read in at
// most 50 ms (it took about a minute when every entry was read), and every later window
// served from what was read, in at most 1 ms. Run with
//   window_art_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include "files/resource_paths.h"
#include "support/sample_ico.h"
#include "ui_kit/window_icon.h"

namespace {

struct ArtFolder {
    QTemporaryDir dir;
    ArtFolder() {
        QFile ico(QDir(dir.path()).filePath(QStringLiteral("icon.ico")));
        ico.open(QIODevice::WriteOnly);
        ico.write(korv_test::ico_with_entries(65535, 16));
        ico.close();
        QImage logo(1024, 1024, QImage::Format_ARGB32);
        logo.fill(Qt::red);
        logo.save(QDir(dir.path()).filePath(QStringLiteral("logo.png")), "PNG");
    }
};

ArtFolder& art() {
    static ArtFolder folder;
    return folder;
}

void BM_ReadIconOf65535Entries(benchmark::State& state) {
    const QString path = QDir(art().dir.path()).filePath(QStringLiteral("icon.ico"));
    for (auto _ : state) {
        const QIcon icon = ui_kit::read_icon_file(path);
        benchmark::DoNotOptimize(icon.cacheKey());
    }
}
BENCHMARK(BM_ReadIconOf65535Entries)->Unit(benchmark::kMillisecond)->UseRealTime();

// A new window after the first: the icon and the logo are not read again.
void BM_IconOfAnotherWindow(benchmark::State& state) {
    const QStringList dirs{art().dir.path()};
    QWidget first;
    ui_kit::apply_window_icon(&first, dirs);
    for (auto _ : state) {
        QWidget window;
        ui_kit::apply_window_icon(&window, dirs);
        benchmark::DoNotOptimize(window.windowIcon().cacheKey());
    }
}
BENCHMARK(BM_IconOfAnotherWindow)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

