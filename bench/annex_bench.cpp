// Costs of the annex data: reading the compiled-in JSON at start-up, and a search over
// every item of the twelve chapters (each typical query, and the median over all of them).
#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include "annex/annex_data.h"
#include "annex/search.h"

namespace {

QByteArray builtin_image() {
    QFile f(QStringLiteral(":/annex/annex.bin"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Queries as an assessor types them: words without diacritics, with them, a code.
const char* const QUERIES[] = {
    "gay xuong dui", "Gãy thân xương đùi", "cụt cánh tay", "mat ngon tay",
    "seo",           "7 III.1.2",          "thi luc",      "liet",
    "rang",          "vo xuong so",
};

// The compiled-in resource as the program reads it at start-up.
void BM_LoadBuiltin(benchmark::State& state) {
    const QByteArray image = builtin_image();
    for (auto _ : state) {
        files::Result<annex::Annex> annex = annex::Annex::from_image(image);
        benchmark::DoNotOptimize(annex);
        if (!annex)
            state.SkipWithError(qPrintable(annex.reason()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * image.size());
}
BENCHMARK(BM_LoadBuiltin)->Unit(benchmark::kMillisecond);

// The installed annex.json, for comparison: what the program would pay parsing it.
void BM_LoadJson(benchmark::State& state) {
    QFile f(QStringLiteral(KORV_ANNEX_JSON));
    if (!f.open(QIODevice::ReadOnly)) {
        state.SkipWithError("annex.json not found");
        return;
    }
    const QByteArray json = f.readAll();
    for (auto _ : state) {
        files::Result<annex::Annex> annex = annex::Annex::from_json(json);
        benchmark::DoNotOptimize(annex);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * json.size());
}
BENCHMARK(BM_LoadJson)->Unit(benchmark::kMillisecond);

// The first search also prepares the index of folded texts.
void BM_FirstSearch(benchmark::State& state) {
    const QByteArray image = builtin_image();
    for (auto _ : state) {
        state.PauseTiming();
        files::Result<annex::Annex> annex = annex::Annex::from_image(image);
        state.ResumeTiming();
        benchmark::DoNotOptimize(annex::search(*annex, u"gay xuong dui"));
    }
}
BENCHMARK(BM_FirstSearch)->Unit(benchmark::kMillisecond);

void BM_Search(benchmark::State& state) {
    const annex::Annex& annex = annex::Annex::builtin();
    const QString query = QString::fromUtf8(QUERIES[state.range(0)]);
    annex::search(annex, query); // the index, built once
    std::size_t hits = 0;
    for (auto _ : state) {
        const std::vector<annex::Hit> found = annex::search(annex, query);
        hits = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.SetLabel(QStringLiteral("\"%1\": %2 hits").arg(query).arg(hits).toStdString());
}
BENCHMARK(BM_Search)->DenseRange(0, std::size(QUERIES) - 1)->Unit(benchmark::kMicrosecond);

// All typical queries in turn; the median of repetitions is the figure to compare.
void BM_SearchTypicalQueries(benchmark::State& state) {
    const annex::Annex& annex = annex::Annex::builtin();
    std::vector<QString> queries;
    for (const char* q : QUERIES)
        queries.push_back(QString::fromUtf8(q));
    annex::search(annex, queries.front());
    for (auto _ : state) {
        for (const QString& q : queries)
            benchmark::DoNotOptimize(annex::search(annex, q).size());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(queries.size()));
}
BENCHMARK(BM_SearchTypicalQueries)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
