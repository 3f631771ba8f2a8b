#!/usr/bin/python3
"""Times Pillow's Image.resize(LANCZOS) of a 2000 x 2000 RGBA picture to 1200 x 1200 and
300 x 300 on one thread: the reference the Lanczos resampler is measured against.

    /usr/bin/python3 bench/pillow_lanczos.py [--rounds 5] [--bench build/bin/lanczos_bench]

With --bench the Google Benchmark program runs between the Pillow rounds, on one thread
and on every thread, so both see the same machine load; the ratios are printed at the
end (goals: at most 0.50 on one thread, 0.20 on every thread).
"""
import argparse
import random
import statistics
import time

from PIL import Image

from benchmark_median import benchmark_median

SIDES = (1200, 300)


def picture():
    rng = random.Random(1)
    data = bytearray(2000 * 2000 * 4)
    for i in range(0, len(data), 4):
        a = rng.randrange(256)
        data[i] = rng.randrange(a + 1)
        data[i + 1] = rng.randrange(a + 1)
        data[i + 2] = rng.randrange(a + 1)
        data[i + 3] = a
    # Premultiplied bytes like the resampler's input; Pillow resizes RGBA as stored.
    return Image.frombytes("RGBA", (2000, 2000), bytes(data))


def time_pillow(img, side, repeats=5):
    times = []
    for _ in range(repeats):
        t0 = time.perf_counter()
        img.resize((side, side), Image.LANCZOS)
        times.append(time.perf_counter() - t0)
    return statistics.median(times) * 1000.0


def time_ours(bench, side, threads):
    return benchmark_median(bench, f"BM_LanczosResize/side:{side}/threads:{threads}/")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--bench")
    args = ap.parse_args()
    img = picture()
    pillow = {s: [] for s in SIDES}
    one = {s: [] for s in SIDES}
    every = {s: [] for s in SIDES}
    for r in range(args.rounds):
        for s in SIDES:
            pillow[s].append(time_pillow(img, s))
            line = f"round {r + 1} {s}x{s}: Pillow {pillow[s][-1]:.1f} ms"
            if args.bench:
                one[s].append(time_ours(args.bench, s, 1))
                every[s].append(time_ours(args.bench, s, 0))
                line += (f", one thread {one[s][-1]:.1f} ms ({one[s][-1] / pillow[s][-1]:.3f}),"
                         f" every thread {every[s][-1]:.1f} ms"
                         f" ({every[s][-1] / pillow[s][-1]:.3f})")
            print(line, flush=True)
    for s in SIDES:
        p = statistics.median(pillow[s])
        line = f"median {s}x{s}: Pillow {p:.1f} ms"
        if args.bench:
            o, e = statistics.median(one[s]), statistics.median(every[s])
            line += (f", one thread {o:.1f} ms (ratio {o / p:.3f}),"
                     f" every thread {e:.1f} ms (ratio {e / p:.3f})")
        print(line)


if __name__ == "__main__":
    main()
