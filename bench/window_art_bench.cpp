// Reading the window icon and logo. Goal: an icon.ico of 65,535 entries (1 MB) read in at
// most 50 ms (it took about a minute when every entry was read), and every later window
// served from what was read, in at most 1 ms. Run with
//   window_art_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include "shell/resources.h"

namespace {

// An .ico whose entries all point at one small PNG, claiming sides 1 … 255 in turn.
QByteArray ico_with_entries(int count) {
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    QByteArray ico;
    const auto u16 = [&](qint64 v) {
        ico.append(static_cast<char>(v & 0xFF)).append(static_cast<char>((v >> 8) & 0xFF));
    };
    const auto u32 = [&](qint64 v) {
        u16(v & 0xFFFF);
        u16((v >> 16) & 0xFFFF);
    };
    u16(0);
    u16(1);
    u16(count);
    for (int i = 0; i < count; ++i) {
        const int side = 1 + i % 255;
        ico.append(static_cast<char>(side)).append(static_cast<char>(side)).append(2, '\0');
        u16(1);
        u16(32);
        u32(png.size());
        u32(6 + 16LL * count);
    }
    return ico + png;
}

struct ArtFolder {
    QTemporaryDir dir;
    ArtFolder() {
        QFile ico(QDir(dir.path()).filePath(QStringLiteral("icon.ico")));
        ico.open(QIODevice::WriteOnly);
        ico.write(ico_with_entries(65535));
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
        const QIcon icon = shell::read_icon_file(path);
        benchmark::DoNotOptimize(icon.cacheKey());
    }
}
BENCHMARK(BM_ReadIconOf65535Entries)->Unit(benchmark::kMillisecond)->UseRealTime();

// A new window after the first: the icon and the logo are not read again.
void BM_IconOfAnotherWindow(benchmark::State& state) {
    const QStringList dirs{art().dir.path()};
    QWidget first;
    shell::apply_tk_icon(&first, dirs);
    for (auto _ : state) {
        QWidget window;
        shell::apply_tk_icon(&window, dirs);
        benchmark::DoNotOptimize(window.windowIcon().cacheKey());
    }
}
BENCHMARK(BM_IconOfAnotherWindow)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

