#!/usr/bin/env python3
"""After a failed ctest run of the sanitizer build, tells whether every test that failed did so
only because LeakSanitizer's own tracer crashed at the exit of a test that had passed.

On a loaded machine the tracer that stops the threads for the leak check at exit can crash
("Tracer caught signal 11"): no leak was found and no test failed, the checker itself fell over.
Such tests are worth one more run on the quiet machine; any other failure is a finding.

Usage: tracer-crashes.py <build folder>
Exit 0: every failed test is such a crash (their names are printed); 1: some failure is not.
"""
import re
import sys
from pathlib import Path

from script_arguments import command_line

SECTION = re.compile(r"^\d+/\d+ Testing: (.+)$", re.M)
FINDINGS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "[  FAILED  ]")


def last_outputs(log):
    """Each test's output in the log, the last run's where a test ran more than once."""
    found = {}
    marks = list(SECTION.finditer(log))
    for i, mark in enumerate(marks):
        end = marks[i + 1].start() if i + 1 < len(marks) else len(log)
        found[mark.group(1).strip()] = log[mark.end():end]
    return found


def only_tracer_crash(output):
    return ("Tracer caught signal" in output and "[  PASSED  ]" in output
            and "Test Failed." in output and not any(f in output for f in FINDINGS))


def main():
    line = command_line(__doc__)
    line.add_argument("build", type=Path, help="the build folder ctest ran in")
    temporary = line.parse_args().build / "Testing" / "Temporary"
    failed = [line.split(":", 1)[1].strip()
              for line in (temporary / "LastTestsFailed.log").read_text().splitlines() if ":" in line]
    outputs = last_outputs((temporary / "LastTest.log").read_text(errors="replace"))
    others = [name for name in failed if not only_tracer_crash(outputs.get(name, ""))]
    if not failed or others:
        for name in others:
            print(f"failed: {name}")
        return 1
    for name in failed:
        print(f"LeakSanitizer's tracer crashed after the test passed: {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
