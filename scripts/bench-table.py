#!/usr/bin/env python3
"""Prints the table of ./bench.sh from the JSON files of the bench_* programs.

Every case is named "<archive>/<case>/<records>"; the yardstick of an archive is its case
"plain read" at the same number of records. A case run several times is taken at its median.
"""
import json
import sys

PLAIN_READ = "plain read"
GROWTH_FACTOR = 4


def to_ms(time, unit):
    return time * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[unit]


def read_runs(paths):
    """(archive, case, records) -> (milliseconds, counters), in the order the programs ran them."""
    runs = {}
    skip = {"name", "run_name", "run_type", "aggregate_name", "aggregate_unit", "family_index",
            "per_family_instance_index", "repetitions", "repetition_index", "threads", "iterations",
            "real_time", "cpu_time", "time_unit", "items_per_second", "bytes_per_second",
            "error_occurred", "error_message"}
    for path in paths:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        for b in data.get("benchmarks", []):
            if b.get("error_occurred"):
                print(f"{b['name']}: {b.get('error_message', 'failed')}", file=sys.stderr)
                continue
            # The median of repeated runs, or the only run.
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            parts = b.get("run_name", b["name"]).split("/")
            if len(parts) < 3 or not parts[-1].isdigit():
                continue
            key = ("/".join(parts[:-2]), parts[-2], int(parts[-1]))
            counters = {k: v for k, v in b.items() if k not in skip and isinstance(v, (int, float))}
            runs[key] = (to_ms(b["real_time"], b["time_unit"]), counters)
    return runs


def main(paths):
    runs = read_runs(paths)
    rows = []
    notes = []
    for (archive, case, records), (ms, counters) in runs.items():
        plain = runs.get((archive, PLAIN_READ, records))
        base = runs.get((archive, case, records // GROWTH_FACTOR)) if records % GROWTH_FACTOR == 0 else None
        ratio = f"{ms / plain[0]:.2f}" if plain and case != PLAIN_READ else ""
        growth = f"{ms / base[0]:.2f}" if base else ""
        rows.append([f"{archive}/{case}", str(records), f"{ms:.1f}", f"{plain[0]:.1f}" if plain else "",
                     ratio, growth])
        for name, value in counters.items():
            notes.append(f"{archive}/{case}/{records}: {name} {value:.1f}")
    header = ["case", "records", "time (ms)", "plain read (ms)", "ratio", "growth"]
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    line = lambda cells: "  ".join(c.ljust(w) if i == 0 else c.rjust(w) for i, (c, w) in enumerate(zip(cells, widths)))
    print(line(header))
    print("  ".join("-" * w for w in widths))
    for r in rows:
        print(line(r))
    if notes:
        print()
        for n in notes:
            print(n)
    return 0 if rows else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
