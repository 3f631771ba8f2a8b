// Cost of one combination of a full grid, and of reading typed numbers. Goal: the
// combination with steps in at most 0.010 × the Python decimal reference of the same rules,
// timed in the same run by
//   /usr/bin/python3 bench/backward_addition_reference.py --bench build/bin/engine_bench
#include <QString>

#include <array>

#include <benchmark/benchmark.h>

#include "engine/backward_addition.h"
#include "engine/typed_number.h"

namespace {

// A full grid of 30 realistic values: whole numbers, two decimals, and a few with
// more decimals than the engine keeps.
constexpr std::array<double, 30> FULL_GRID = {
    12.0, 5.5,   31.0, 2.25, 9.87, 17.0, 3.0,  41.0,  0.75, 8.2,   26.0, 1.5,   12.349, 6.0,  19.99,
    4.0,  33.33, 0.29, 11.0, 7.5,  2.0,  15.0, 28.57, 10.0, 0.004, 21.0, 3.125, 14.0,   6.66, 1.0};

void BM_combine_backward_full_grid(benchmark::State& state) {
    for (auto _ : state) {
        engine::Combination c = engine::combine_backward(FULL_GRID);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_combine_backward_full_grid);

void BM_backward_total_full_grid(benchmark::State& state) {
    for (auto _ : state) {
        engine::Decimal total = engine::backward_total(FULL_GRID);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_backward_total_full_grid);

// Thirty typed texts, as one press of a button reads them from the grid.
void BM_read_typed_number_full_grid(benchmark::State& state) {
    const std::array<QString, 30> texts = {
        "12",    " 5,5 ", "31",    "2.25", "9.87", "17",     "3",
        "41",    "0,75",  "8.2",   "26",   "1.5",  "12.349", "6",
        "19.99", "4",     "33.33", "0.29", "11",   "7.5",    "2",
        "1e1",   "28.57", "1_0",   "abc",  "21",   "3.125",  QStringLiteral("\uff11\uff14"),
        "6.66",  ""};
    for (auto _ : state) {
        for (const QString& t : texts) {
            auto v = engine::read_typed_number(t);
            benchmark::DoNotOptimize(v);
        }
    }
}
BENCHMARK(BM_read_typed_number_full_grid);

} // namespace

BENCHMARK_MAIN();
