// What a click and a repaint of the tickable burn chart cost: finding the region under a
// point, and the outline of every region; and a large burn area turned into its rate.
#include <benchmark/benchmark.h>

#include "rules/burn_figure.h"
#include "rules/burn_rates.h"

namespace {

void BM_RegionUnderPoint(benchmark::State& state) {
    // A point on the back's right leg: the last region the search reaches.
    const QPointF at = rules::chart_region_label(rules::chart_regions().back());
    for (auto _ : state)
        benchmark::DoNotOptimize(rules::chart_region_at(at));
}
BENCHMARK(BM_RegionUnderPoint);

void BM_AllRegionOutlines(benchmark::State& state) {
    for (auto _ : state) {
        for (const rules::ChartRegion& r : rules::chart_regions())
            benchmark::DoNotOptimize(rules::chart_region_path(r));
    }
}
BENCHMARK(BM_AllRegionOutlines);

void BM_BurnRateOfTheWholeBody(benchmark::State& state) {
    const engine::Decimal area = engine::Decimal::from_integer(100);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            rules::burn_area_rate(rules::BurnItem::Pigmented, area, rules::PartOfPercent::Ignored));
}
BENCHMARK(BM_BurnRateOfTheWholeBody);

} // namespace

BENCHMARK_MAIN();
