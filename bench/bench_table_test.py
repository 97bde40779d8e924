#!/usr/bin/env python3
"""The judgement of scripts/bench-table.py, fed two small result files as ./bench.sh feeds it."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "bench-table.py")


def results(archive, times):
    """A bench_* program's JSON: `times` maps "<case>/<records>" to its median in ms."""
    benchmarks = []
    for name, ms in times.items():
        run = f"{archive}/{name}"
        # A mean far from the median, which the table must not take.
        benchmarks.append({"name": run + "_mean", "run_name": run, "run_type": "aggregate",
                           "aggregate_name": "mean", "real_time": ms * 10, "time_unit": "ms"})
        benchmarks.append({"name": run + "_median", "run_name": run, "run_type": "aggregate",
                           "aggregate_name": "median", "real_time": ms, "time_unit": "ms"})
    return {"benchmarks": benchmarks}


def one_pass(archive, times):
    """A bench_* program's JSON from one pass of ./bench.sh: each case run once, no aggregates."""
    return {"benchmarks": [{"name": f"{archive}/{name}", "run_name": f"{archive}/{name}", "run_type": "iteration",
                            "real_time": ms, "time_unit": "ms", "resident MB": ms}
                           for name, ms in times.items()]}


# The invoices' block read grows 6.0 times, past 4.5: a case may grow up to 1.15 * 6.0 = 6.9.
INVOICES = {
    "plain read/10": 10.0, "plain read/40": 60.0,
    "block read/10": 6.0, "block read/40": 36.0,
    "unpaid list/10": 15.0, "unpaid list/40": 102.0,            # ratio 1.7, growth 6.8: meets
    "export grid of a year/10": 15.0, "export grid of a year/40": 105.0,  # growth 7.0: misses
    "count and decode/10": 13.0, "count and decode/40": 78.0,   # ratio 1.3 > 1.25: misses
}
# The customers' block read grows 4.0 times: the limit stays 4.5, not 1.15 * 4.0 = 4.6.
CUSTOMERS = {
    "plain read/10": 1.0, "plain read/40": 4.0,
    "block read/10": 1.0, "block read/40": 4.0,
    "search blank/10": 4.9, "search blank/40": 19.6,            # ratio 4.9 < 5.0, growth 4.0: meets
    "export grid/10": 2.0, "export grid/40": 9.1,               # growth 4.55 > 4.5: misses
}


class BenchTableJudgement(unittest.TestCase):
    def run_table(self, *archives, files=None):
        """The table of `archives` ((archive, times), one file of medians each), or of `files`
        (file name -> JSON, as the passes of ./bench.sh write them)."""
        files = files or {archive + ".json": results(archive, times) for archive, times in archives}
        with tempfile.TemporaryDirectory() as folder:
            paths = []
            for name, content in files.items():
                path = os.path.join(folder, name)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(content if isinstance(content, str) else json.dumps(content))
                paths.append(path)
            done = subprocess.run([sys.executable, SCRIPT, *paths], capture_output=True, text=True)
        # The columns are where the rule under the header puts them.
        lines = done.stdout.splitlines()
        spans, start = [], 0
        for dashes in lines[1].split("  "):
            spans.append((start, start + len(dashes)))
            start += len(dashes) + 2
        rows = {}
        for line in lines[2:]:
            if not line.strip():
                break
            cells = [line[a:b].strip() for a, b in spans]
            rows[(cells[0], int(cells[1]))] = cells
        return done, rows

    def test_each_case_is_judged_on_its_ratio_and_on_its_growth_against_the_read(self):
        done, rows = self.run_table(("invoices", INVOICES), ("customers", CUSTOMERS))
        self.assertEqual(done.returncode, 2, done.stdout + done.stderr)
        cases = [
            # case, records, ratio, growth, growth over the read, verdict
            ("invoices/unpaid list", 40, "1.70", "6.80", "1.13", "yes"),
            ("invoices/export grid of a year", 40, "1.75", "7.00", "1.17", "no: growth > 6.90"),
            ("invoices/count and decode", 10, "1.30", "", "", "no: ratio > 1.25"),
            ("customers/search blank", 40, "4.90", "4.00", "1.00", "yes"),
            ("customers/export grid", 40, "2.27", "4.55", "1.14", "no: growth > 4.50"),
        ]
        for case, records, ratio, growth, over_read, verdict in cases:
            with self.subTest(case=case, records=records):
                row = rows[(case, records)]
                self.assertEqual(row[4:], [ratio, growth, over_read, verdict])
        self.assertIn("invoices/export grid of a year", done.stdout.splitlines()[-1])
        self.assertIn("customers/export grid", done.stdout.splitlines()[-1])
        self.assertNotIn("unpaid list", done.stdout.splitlines()[-1])

    def test_a_run_where_every_case_meets_its_targets_says_so_and_exits_0(self):
        meeting = {k: v for k, v in CUSTOMERS.items() if not k.startswith("export grid")}
        done, _ = self.run_table(("customers", meeting))
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertEqual(done.stdout.splitlines()[-1], "Every case met its targets.")

    def test_the_passes_are_taken_at_the_median_of_each_case_so_one_slow_pass_does_not_decide(self):
        meeting = {k: v for k, v in CUSTOMERS.items() if not k.startswith("export grid")}
        slow = dict(meeting, **{"search blank/40": 30.0})       # growth 6.1: this pass alone would miss
        slower = dict(meeting, **{"search blank/10": 2.0, "search blank/40": 40.0})
        cases = [
            # the passes, in the order run; the search's time at 40 records, its growth, its verdict
            ("one slow pass of three", [meeting, slow, meeting], "19.6", "4.00", "yes"),
            # Of four runs the median is the mean of the middle two: (19.6 + 30.0) / 2 at 40 records,
            # 4.9 at 10, where the slow pass was fast.
            ("two slow passes of four", [slow, meeting, slower, meeting], "24.8", "5.06",
             "no: ratio > 5, growth > 4.50"),
        ]
        for name, passes, at_40, growth, verdict in cases:
            with self.subTest(name):
                files = {f"bench_customer_archive.{n}.json": one_pass("customers", times)
                         for n, times in enumerate(passes, 1)}
                done, rows = self.run_table(files=files)
                row = rows[("customers/search blank", 40)]
                self.assertEqual([row[2], row[5], row[7]], [at_40, growth, verdict], done.stdout + done.stderr)
                # A counter is the median of its runs too.
                self.assertIn(f"customers/search blank/40: resident MB {at_40}", done.stdout)

    def test_ratio_and_growth_are_taken_within_each_pass_where_the_machine_drifts_between_passes(self):
        # The machine runs at full speed, at half speed, then a pass where the search ran in a
        # slower stretch than its base size and the plain read: within every pass the search is
        # 4.9 times the read and grows 4.0 times, except in that one.
        passes = [
            {"plain read/10": 1.0, "plain read/40": 4.0, "search blank/10": 4.9, "search blank/40": 19.6},
            {"plain read/10": 2.0, "plain read/40": 8.0, "search blank/10": 9.8, "search blank/40": 39.2},
            {"plain read/10": 1.25, "plain read/40": 5.0, "search blank/10": 5.0, "search blank/40": 35.0},
        ]
        files = {f"bench_customer_archive.{n}.json":
                 one_pass("customers", dict(times, **{"block read/10": times["plain read/10"],
                                                      "block read/40": times["plain read/40"]}))
                 for n, times in enumerate(passes, 1)}
        # A program none of whose cases the filter picked leaves an empty file.
        files["bench_diary_archive.1.json"] = ""
        done, rows = self.run_table(files=files)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        # The medians of the times alone would give a ratio of 35.0 / 5.0 = 7.0 and a growth of
        # 35.0 / 5.0 = 7.0, and miss both targets.
        self.assertEqual(rows[("customers/search blank", 40)][2:],
                         ["35.0", "5.0", "4.90", "4.00", "1.00", "yes"])

    def test_a_confirmed_save_is_judged_against_the_floor_of_its_folder(self):
        # Each save beside its floor (one write and fsync of its bytes) and a plain read it must
        # not be held to.
        saves = {
            "invoice save": {"write and fsync/1000": 2.0, "confirmed save/1000": 19.0,   # 9.5: meets
                             "plain read/1000": 0.5},
            "settings save": {"write and fsync/1": 1.0, "confirmed save/1": 12.0},       # 12: misses
        }
        done, rows = self.run_table(*saves.items())
        self.assertEqual(done.returncode, 2, done.stdout + done.stderr)
        self.assertEqual(rows[("invoice save/confirmed save", 1000)][2:],
                         ["19.0", "2.0", "9.50", "", "", "yes"])
        self.assertEqual(rows[("settings save/confirmed save", 1)][2:],
                         ["12.0", "1.0", "12.00", "", "", "no: ratio > 10"])
        self.assertEqual(rows[("invoice save/write and fsync", 1000)][-1], "")
        self.assertIn("settings save/confirmed save", done.stdout.splitlines()[-1])
        self.assertNotIn("invoice save", done.stdout.splitlines()[-1])


if __name__ == "__main__":
    unittest.main()
