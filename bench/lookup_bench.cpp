// What one keystroke in the lookup window costs: the query run into the results model,
// and that plus the results list laying out and painting its first screen, for a typical
// query and for a one-letter query that lists most of the annex.
#include <QApplication>
#include <QLineEdit>
#include <QListView>

#include <benchmark/benchmark.h>

#include "annex/annex_data.h"
#include "lookup/lookup_window.h"
#include "annex/results_model.h"

namespace {

void BM_ModelRun(benchmark::State& state, const char* query) {
    annex::ResultsModel model(annex::Annex::builtin());
    const QString q = QString::fromUtf8(query);
    model.set_pending(q);
    model.run(); // the search index is built on the first search
    for (auto _ : state) {
        model.set_pending(QString());
        model.run();
        model.set_pending(q);
        model.run();
    }
    state.counters["rows"] = model.rowCount();
}

// The window as the user sees it: the typed text searched, the list laid out and drawn.
// A long list is laid out a batch at a time between events, so typing goes on meanwhile.
void BM_KeystrokeToScreen(benchmark::State& state, const char* query) {
    lookup::LookupWindow win(nullptr, annex::Annex::builtin(), {});
    win.resize(1180, 720);
    win.show();
    const QString q = QString::fromUtf8(query);
    for (auto _ : state) {
        win.search_field()->setText(QString());
        win.flush_query();
        win.search_field()->setText(q);
        win.flush_query();
        // The pending layout (the first batch of rows, for a long list) and the paint.
        QApplication::processEvents();
        QPixmap shot = win.results()->viewport()->grab();
        benchmark::DoNotOptimize(shot.cacheKey());
    }
    state.counters["rows"] = win.model().rowCount();
}

} // namespace

BENCHMARK_CAPTURE(BM_ModelRun, typical, "gay co xuong dui")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ModelRun, one_letter, "t")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeystrokeToScreen, typical, "gay co xuong dui")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeystrokeToScreen, one_letter, "t")->Unit(benchmark::kMillisecond);

