#!/usr/bin/python3
"""The backward addition written with Python's decimal module, the reference the engine's
speed is measured against: every value enters through its shortest round-trip text
(repr), injuries and running totals are cut to two decimals, a value that cuts to
nothing takes no part, an injury counts at most 100, and only the final total is rounded
to a whole number, halves up. Every step is kept, as the engine keeps them.

    /usr/bin/python3 bench/backward_addition_reference.py [--rounds 5] [--bench build/bin/engine_bench]

With --bench the Google Benchmark program runs between the rounds, so both see the same
machine load; the ratio of the engine's full-grid combination with steps to this one is
printed at the end (goal: at most 0.010).
"""
import argparse
import statistics
import timeit
from decimal import ROUND_DOWN, ROUND_HALF_UP, Decimal

from benchmark_median import benchmark_median

# The grid of the engine benchmark.
FULL_GRID = (12.0, 5.5, 31.0, 2.25, 9.87, 17.0, 3.0, 41.0, 0.75, 8.2, 26.0, 1.5, 12.349, 6.0,
             19.99, 4.0, 33.33, 0.29, 11.0, 7.5, 2.0, 15.0, 28.57, 10.0, 0.004, 21.0, 3.125,
             14.0, 6.66, 1.0)

CENT = Decimal("0.01")
HUNDRED = Decimal(100)


def combine(values):
    total = Decimal("0.00")
    steps = []
    for index, value in enumerate(values, start=1):
        injury = Decimal(repr(value)).quantize(CENT, rounding=ROUND_DOWN)
        if injury <= 0:
            continue
        if injury > HUNDRED:
            injury = Decimal("100.00")
        before = total
        remain = HUNDRED - before
        added_raw = injury * remain / HUNDRED
        raw_total = before + added_raw
        after = raw_total.quantize(CENT, rounding=ROUND_DOWN)
        steps.append((index, injury, before, remain, added_raw, raw_total, after))
        total = after
    return int(total.quantize(Decimal(1), rounding=ROUND_HALF_UP)), total, steps


def time_reference(number=2000, repeat=5):
    best = timeit.repeat(lambda: combine(FULL_GRID), number=number, repeat=repeat)
    return statistics.median(best) / number * 1e9  # ns per combination


def time_engine(bench):
    return benchmark_median(bench, "BM_combine_backward_full_grid")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--bench")
    args = ap.parse_args()
    final, total, steps = combine(FULL_GRID)
    print(f"reference result: {final} (total {total}, {len(steps)} steps)")
    ref, ours = [], []
    for r in range(args.rounds):
        ref.append(time_reference())
        line = f"round {r + 1}: Python decimal {ref[-1]:.0f} ns"
        if args.bench:
            ours.append(time_engine(args.bench))
            line += f", engine {ours[-1]:.0f} ns, ratio {ours[-1] / ref[-1]:.4f}"
        print(line, flush=True)
    line = f"median: Python decimal {statistics.median(ref):.0f} ns"
    if args.bench:
        o = statistics.median(ours)
        line += f", engine {o:.0f} ns, ratio {o / statistics.median(ref):.4f}"
    print(line)


if __name__ == "__main__":
    main()
