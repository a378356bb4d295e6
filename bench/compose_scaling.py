#!/usr/bin/python3
"""The cost of composing per motive at 4096, 16384 and 65536 motives, and how it grows: linear composing costs
x4 for four times the motives (goal: at most x4.4). The smallest size is the anchor of the run.

    bench/compose_scaling.py [--build BUILD] [--repetitions N]

Runs BM_ComposeMotives of generation_bench and prints min, median and max of the cost per motive in microseconds."""
import argparse
import json
import pathlib
import statistics
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build"))
    parser.add_argument("--repetitions", type=int, default=5)
    args = parser.parse_args()
    program = pathlib.Path(args.build) / "bench" / "generation_bench"
    out = subprocess.run([str(program), "--benchmark_filter=BM_ComposeMotives",
                          "--benchmark_repetitions=%d" % args.repetitions, "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    per_motive: dict[int, list[float]] = {}
    for run in json.loads(out)["benchmarks"]:
        if run.get("run_type") != "iteration":
            continue
        motives = int(run["motives"])
        seconds = run["real_time"] * {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}[run["time_unit"]]
        per_motive.setdefault(motives, []).append(seconds / motives * 1e6)

    print("%d repetitions, microseconds per motive" % args.repetitions)
    print("%-8s %8s %8s %8s  %-18s %s" % ("motives", "min", "median", "max", "whole vs previous", "per motive vs anchor"))
    sizes = sorted(per_motive)
    for i, size in enumerate(sizes):
        times = per_motive[size]
        median = statistics.median(times)
        growth = "" if i == 0 else "x%.2f (goal <= x4.4)" % (
            median * size / (statistics.median(per_motive[sizes[i - 1]]) * sizes[i - 1]))
        anchor = "(anchor)" if i == 0 else "x%.2f" % (median / statistics.median(per_motive[sizes[0]]))
        print("%-8d %8.1f %8.1f %8.1f  %-18s %s" % (size, min(times), median, max(times), growth, anchor))
    return 0


if __name__ == "__main__":
    sys.exit(main())
