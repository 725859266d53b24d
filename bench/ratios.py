#!/usr/bin/env python3
"""Runs a benchmark program with interleaved repetitions and prints, for each pair A,B, the ratio of
A's CPU time to B's in each repetition (paired by repetition index, so both ran side by side in the
same process), as min / median / max. Usage:

  bench/ratios.py PROGRAM --pair A,B [--pair C,D ...] [--reps N] [--time cpu|real] [-- extra benchmark flags]

A and B are benchmark names with their arguments (e.g. DriveFrame/25; a fixed iteration count is
left out, and so is /real_time). Benchmarks named in no pair
are filtered out. --time real compares wall-clock times instead, for work that waits (a disk's fsync
costs the player time but little CPU).
"""
import argparse
import json
import re
import statistics
import subprocess
import sys
import tempfile


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("--pair", action="append", required=True)
    ap.add_argument("--reps", type=int, default=5)
    ap.add_argument("--time", choices=["cpu", "real"], default="cpu")
    argv = sys.argv[1:]
    # Everything after "--" goes to the benchmark program as it is.
    extra = argv[argv.index("--") + 1:] if "--" in argv else []
    a = ap.parse_args(argv[:argv.index("--")] if "--" in argv else argv)
    pairs = [p.split(",", 1) for p in a.pair]
    names = sorted({n for p in pairs for n in p})
    pattern = "^(" + "|".join(re.escape(n) for n in names) + r")(/iterations:[0-9]+)?(/real_time)?$"
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        cmd = [a.program, f"--benchmark_filter={pattern}", f"--benchmark_repetitions={a.reps}",
               "--benchmark_enable_random_interleaving=true", f"--benchmark_out={out.name}",
               "--benchmark_out_format=json"] + extra
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
        runs = json.load(open(out.name))["benchmarks"]
    times = {}
    for r in runs:
        if r.get("run_type") != "iteration" or r.get("error_occurred"):
            continue
        times.setdefault(re.sub(r"/iterations:[0-9]+|/real_time", "", r["run_name"]), {})[r["repetition_index"]] = r[a.time + "_time"]
    for num, den in pairs:
        ratios = [times[num][i] / times[den][i] for i in times.get(num, {}) if i in times.get(den, {})]
        if not ratios:
            print(f"{num} / {den}: no paired runs")
            continue
        t_num = statistics.median(times[num].values())
        t_den = statistics.median(times[den].values())
        print(f"{num} / {den}: min {min(ratios):.2f}  median {statistics.median(ratios):.2f}  "
              f"max {max(ratios):.2f}  ({len(ratios)} pairs; medians {t_num:.2f} / {t_den:.2f} us)")


if __name__ == "__main__":
    main()
