#!/usr/bin/env python3
"""Prints the table of ./bench.sh from the JSON files of the bench_* programs, and judges it.

Every case is named "<archive>/<case>/<records>"; the yardstick of an archive is its case
"plain read" at the same number of records; that of a save, its case "write and fsync": one write
of the same bytes in the same folder and its flush, the physical floor under any confirmed save.
./bench.sh runs every program once per pass, one
result file each; a file may also hold a program's own repetitions, of which it takes the median.
A case's time is the median of its passes. Its ratio and growth are worked out within each pass,
from times taken seconds apart, and the table shows their median: a slower stretch of a shared
machine that lasts a pass then weighs on a case and on what it is measured against alike.

Each case is judged on two targets:
- its ratio (time / its yardstick) at every size, against the target of its archive and case (a
  confirmed save: 10 times the floor);
- its growth (time at four times the records / time at the base size): at most 4.5, or, where
  the archive's bare block read grew more than that in the same run, at most 1.15 times the
  read's growth. How much a read of a few megabytes grows depends on the machine and on what
  else runs on it, and a list whose work is mostly reading cannot grow less than its read.
The last line says whether every case met its targets; the exit status is 0 if so, 2 if a case
missed one or failed, 1 if there was nothing to judge.
"""
import json
import sys

from script_arguments import command_line

PLAIN_READ = "plain read"
BLOCK_READ = "block read"
FLOOR = "write and fsync"
YARDSTICKS = (PLAIN_READ, BLOCK_READ, FLOOR)
CONFIRMED_SAVE = "confirmed save"
SAVE_RATIO_TARGET = 10.0
GROWTH_FACTOR = 4

GROWTH_TARGET = 4.5
GROWTH_OVER_READ_TARGET = 1.15

# The ratio target of each archive: where the records are large, reading is most of the work;
# where they are small, the line texts are.
ARCHIVE_RATIO_TARGETS = {
    "invoices": 2.0,
    "transport documents": 2.0,
    "customers": 5.0,
    "articles": 5.0,
    "diary": 5.0,
}
# Cases held to a target of their own.
CASE_RATIO_TARGETS = {
    ("invoices", "browse decode"): 2.0,
    ("invoices", "count and decode"): 1.25,
    ("invoices", "search window"): 4.0,
}


def ratio_target(archive, case):
    """The ratio a case must stay within, or None for a yardstick or an archive with no target."""
    if case in YARDSTICKS:
        return None
    if case == CONFIRMED_SAVE:
        return SAVE_RATIO_TARGET
    return CASE_RATIO_TARGETS.get((archive, case), ARCHIVE_RATIO_TARGETS.get(archive))


def growth_limit(read_growth):
    """The growth a case may show where the archive's block read grew `read_growth` (or None)."""
    if read_growth is not None and read_growth > GROWTH_TARGET:
        return GROWTH_OVER_READ_TARGET * read_growth
    return GROWTH_TARGET


def to_ms(time, unit):
    return time * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[unit]


def median(values):
    ordered = sorted(values)
    middle = len(ordered) // 2
    return ordered[middle] if len(ordered) % 2 else (ordered[middle - 1] + ordered[middle]) / 2


def read_runs(paths, failed=None):
    """(archive, case, records) -> {pass: (milliseconds, counters)}, in the order the cases first
    ran; each file is a pass. The names of the runs that failed are added to `failed`."""
    runs = {}
    skip = {"name", "run_name", "run_type", "aggregate_name", "aggregate_unit", "family_index",
            "per_family_instance_index", "repetitions", "repetition_index", "threads", "iterations",
            "real_time", "cpu_time", "time_unit", "items_per_second", "bytes_per_second",
            "error_occurred", "error_message"}
    for pass_index, path in enumerate(paths):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        # A program none of whose cases BENCH_FILTER picks writes an empty file.
        data = json.loads(text) if text.strip() else {}
        for b in data.get("benchmarks", []):
            if b.get("error_occurred"):
                print(f"{b['name']}: {b.get('error_message', 'failed')}", file=sys.stderr)
                if failed is not None and b.get("run_name", b["name"]) not in failed:
                    failed.append(b.get("run_name", b["name"]))
                continue
            # Of a program's own repetitions, their median; else its one run.
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            parts = b.get("run_name", b["name"]).split("/")
            if len(parts) < 3 or not parts[-1].isdigit():
                continue
            key = ("/".join(parts[:-2]), parts[-2], int(parts[-1]))
            counters = {k: v for k, v in b.items() if k not in skip and isinstance(v, (int, float))}
            runs.setdefault(key, {})[pass_index] = (to_ms(b["real_time"], b["time_unit"]), counters)
    return runs


def median_time(passes):
    return median([ms for ms, _ in passes.values()]) if passes else None


def median_counters(passes):
    names = sorted({name for _, counters in passes.values() for name in counters})
    return {name: median([c[name] for _, c in passes.values() if name in c]) for name in names}


def median_quotient(over, under):
    """The median, over the passes that ran both, of `over`'s time divided by `under`'s; or None."""
    quotients = [over[p][0] / under[p][0] for p in over if p in under and under[p][0] > 0]
    return median(quotients) if quotients else None


def growths(runs, archive, case, records):
    """{pass: the case's time at `records` / its time at a quarter of them}, for each pass."""
    if records % GROWTH_FACTOR:
        return {}
    now = runs.get((archive, case, records), {})
    base = runs.get((archive, case, records // GROWTH_FACTOR), {})
    return {p: now[p][0] / base[p][0] for p in now if p in base and base[p][0] > 0}


def judge(runs):
    """The table's rows and the names of the cases that missed a target, in the order run."""
    rows = []
    missed = []
    for (archive, case, records), passes in runs.items():
        ms = median_time(passes)
        # A save's yardstick is the floor of its folder; every other case's the plain read.
        plain = runs.get((archive, FLOOR, records)) or runs.get((archive, PLAIN_READ, records))
        ratio = median_quotient(passes, plain) if plain and case not in (PLAIN_READ, FLOOR) else None
        grew = growths(runs, archive, case, records)
        read_grew = growths(runs, archive, BLOCK_READ, records)
        growth = median(list(grew.values())) if grew else None
        read_growth = median(list(read_grew.values())) if read_grew else None
        over_reads = [grew[p] / read_grew[p] for p in grew if p in read_grew and read_grew[p] > 0]
        over_read = median(over_reads) if over_reads and case != BLOCK_READ else None

        faults = []
        target = ratio_target(archive, case)
        if case not in YARDSTICKS:
            if target is not None and (ratio is None or ratio > target):
                faults.append(f"ratio > {target:g}" if ratio is not None else "no yardstick")
            if growth is not None and growth > growth_limit(read_growth):
                faults.append(f"growth > {growth_limit(read_growth):.2f}")
        verdict = "" if case in YARDSTICKS else ("no: " + ", ".join(faults) if faults else "yes")
        if faults and f"{archive}/{case}" not in missed:
            missed.append(f"{archive}/{case}")

        fmt = lambda v: f"{v:.2f}" if v is not None else ""
        rows.append([f"{archive}/{case}", str(records), f"{ms:.1f}", f"{median_time(plain):.1f}" if plain else "",
                     fmt(ratio), fmt(growth), fmt(over_read), verdict])
    return rows, missed


def main(paths):
    failed = []
    runs = read_runs(paths, failed)
    rows, missed = judge(runs)
    missed += [f"{name} (failed)" for name in failed]
    header = ["case", "records", "time (ms)", "yardstick (ms)", "ratio", "growth", "growth over the read",
              "meets targets"]
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    left = (0, len(header) - 1)
    line = lambda cells: "  ".join(c.ljust(w) if i in left else c.rjust(w)
                                   for i, (c, w) in enumerate(zip(cells, widths))).rstrip()
    print(line(header))
    print("  ".join("-" * w for w in widths))
    for r in rows:
        print(line(r))
    notes = [f"{archive}/{case}/{records}: {name} {value:.1f}"
             for (archive, case, records), passes in runs.items()
             for name, value in median_counters(passes).items()]
    if notes:
        print()
        for n in notes:
            print(n)
    print()
    if not rows:
        print("No case to judge.")
        return 1
    if missed:
        print(f"Targets missed by {len(missed)} case(s): " + "; ".join(missed))
        return 2
    print("Every case met its targets.")
    return 0


if __name__ == "__main__":
    line = command_line(__doc__)
    line.add_argument("results", nargs="*", help="the JSON result files of the bench_* programs")
    sys.exit(main(line.parse_args().results))
