"""Runs one Google Benchmark of a bench program, shared by the Python reference scripts."""
import json
import subprocess


def benchmark_median(bench, benchmark_filter):
    """The median real time of five repetitions of the benchmarks `benchmark_filter` picks,
    in the program's own time unit."""
    out = subprocess.run(
        [bench, f"--benchmark_filter={benchmark_filter}",
         "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
         "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            return b["real_time"]
    raise RuntimeError("no median in the benchmark output")
