// The built-in chapter archive: copying it out of the resource, listing it, and reading
// the largest chapter whole, as the viewer does on open and on every chapter change.
#include <benchmark/benchmark.h>

#include "files/result.h"
#include "pdf/chapter_archive.h"

namespace {

QString largest_chapter(const QByteArray& zip) {
    QString best;
    qsizetype best_size = -1;
    // Held here: value() refers into the result, which a range-for would let die first.
    const files::Result<QStringList> names = pdf::list_pdf_entries(zip);
    for (const QString& name : names.value()) {
        const qsizetype size = pdf::read_zip_entry(zip, name).value().size();
        if (size > best_size) {
            best_size = size;
            best = name;
        }
    }
    return best;
}

void BM_zip_bytes(benchmark::State& state) {
    for (auto _ : state) {
        QByteArray zip = pdf::built_in_zip().value();
        zip.detach(); // a real copy, as a viewer that keeps the bytes would own them
        benchmark::DoNotOptimize(zip.data());
    }
}
BENCHMARK(BM_zip_bytes);

void BM_list_pdf_entries(benchmark::State& state) {
    const QByteArray zip = pdf::built_in_zip().value();
    for (auto _ : state)
        benchmark::DoNotOptimize(pdf::list_pdf_entries(zip).value());
}
BENCHMARK(BM_list_pdf_entries);

void BM_read_largest_chapter(benchmark::State& state) {
    const QByteArray zip = pdf::built_in_zip().value();
    const QString name = largest_chapter(zip);
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = pdf::read_zip_entry(zip, name).value();
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}
BENCHMARK(BM_read_largest_chapter);

} // namespace

BENCHMARK_MAIN();
