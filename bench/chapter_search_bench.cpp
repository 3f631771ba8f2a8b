// The search over all twelve built-in chapters as the viewer runs it: the first time, when
// every chapter is read from the archive and its page texts extracted into a fresh store
// (several chapters at once, as the viewer does), and after, when the kept texts are only
// compared.
#include <QApplication>

#include <benchmark/benchmark.h>

#include "pdf/chapter_archive.h"
#include "pdf/chapter_texts.h"

using namespace pdf;

namespace {

struct Archive {
    QByteArray zip = built_in_zip().value();
    QStringList entries = list_pdf_entries(zip).value();
};

const Archive& archive() {
    static const Archive a;
    return a;
}

// Every chapter's hits with their context lines, as the viewer lists them: the chapters
// not kept yet read from the archive and extracted together first.
std::size_t search_all(ChapterTexts& store, const QString& query, int* pages) {
    const Archive& a = archive();
    std::vector<ChapterBytes> unread;
    for (const QString& entry : a.entries)
        if (store.peek(entry) == nullptr)
            unread.push_back({entry, read_zip_entry(a.zip, entry).value()});
    store.fill(unread);
    std::size_t hits = 0;
    *pages = 0;
    for (const QString& entry : a.entries) {
        const ChapterPages* kept = store.find(entry);
        if (kept == nullptr)
            continue;
        *pages += static_cast<int>(kept->size());
        for (const ChapterMatch& m : search_chapter(*kept, query)) {
            benchmark::DoNotOptimize(
                match_context((*kept)[static_cast<std::size_t>(m.page)], m.match).size());
            ++hits;
        }
    }
    return hits;
}

void BM_AllChaptersFirstSearch(benchmark::State& state, const char* query) {
    const QString q = QString::fromUtf8(query);
    std::size_t hits = 0;
    int pages = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        ChapterTexts store;
        hits = search_all(store, q, &pages);
        bytes = store.bytes();
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["pages"] = pages;
    state.counters["text_MiB"] = static_cast<double>(bytes) / (1 << 20);
}

// `first` fills the store, as the search before this one did; then `query` runs on it.
void BM_AllChaptersKeptSearch(benchmark::State& state, const char* first, const char* query) {
    ChapterTexts store;
    int pages = 0;
    search_all(store, QString::fromUtf8(first), &pages);
    const QString q = QString::fromUtf8(query);
    std::size_t hits = 0;
    for (auto _ : state)
        hits = search_all(store, q, &pages);
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["pages"] = pages;
    state.counters["extractions"] = store.extractions();
}

} // namespace

BENCHMARK_CAPTURE(BM_AllChaptersFirstSearch, folded, "xuong")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_AllChaptersFirstSearch, exact, "xương")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_AllChaptersKeptSearch, repeated, "xuong", "xuong")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_AllChaptersKeptSearch, refined, "xuong", "xuong dui")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_AllChaptersKeptSearch, exact, "xuong", "gãy thân xương")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

