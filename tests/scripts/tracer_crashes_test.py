#!/usr/bin/env python3
"""scripts/tracer-crashes.py on small ctest logs of its own: a test that failed only because
LeakSanitizer's tracer crashed after it passed is let through for one more run; any finding is not."""
import os
import subprocess
import sys
import tempfile
import unittest

from script_tree import ROOT

SCRIPT = os.path.join(ROOT, "scripts", "tracer-crashes.py")
PASSED = "[==========] 1 test from 1 test suite ran.\n[  PASSED  ] 1 test.\n"
TRACER = "Tracer caught signal 11: addr=0x80b0 pc=0x5592d5369f6a sp=0x7f59aeb90d40\n" \
         "==22653==LeakSanitizer has encountered a fatal error.\n"


def section(number, name, output, failed):
    return (f"{number}/9 Testing: {name}\n{number}/9 Test: {name}\nOutput:\n-----\n{output}<end of output>\n"
            f"Test time =   4.00 sec\n-----\n{'Test Failed.' if failed else 'Test Passed.'}\n\n")


def run(sections, failed):
    with tempfile.TemporaryDirectory() as build:
        temporary = os.path.join(build, "Testing", "Temporary")
        os.makedirs(temporary)
        with open(os.path.join(temporary, "LastTest.log"), "w") as f:
            f.write("".join(sections))
        with open(os.path.join(temporary, "LastTestsFailed.log"), "w") as f:
            f.write("".join(f"{n}:{name}\n" for n, name in failed))
        done = subprocess.run([sys.executable, SCRIPT, build], capture_output=True, text=True)
        return done.returncode, done.stdout


class TracerCrashes(unittest.TestCase):
    def test_only_tracer_crashes_after_passed_tests_are_let_through(self):
        code, out = run([section(1, "A.Passes", PASSED, False), section(2, "B.Prints", PASSED + TRACER, True)],
                        [(2, "B.Prints")])
        self.assertEqual(code, 0, out)
        self.assertIn("B.Prints", out)

    def test_a_finding_fails(self):
        cases = {
            "a failed test": "[  FAILED  ] B.Prints\n" + TRACER,
            "a leak": PASSED + "==1==ERROR: LeakSanitizer: detected memory leaks\n",
            "an address error": "==1==ERROR: AddressSanitizer: heap-use-after-free\n",
            "undefined behaviour": PASSED + "x.cpp:3:5: runtime error: signed integer overflow\n" + TRACER,
            "a tracer crash before the test ended": "[ RUN      ] B.Prints\n" + TRACER,
            "a timeout": "[ RUN      ] B.Prints\n",
        }
        for what, output in cases.items():
            with self.subTest(what=what):
                code, out = run([section(2, "B.Prints", output, True)], [(2, "B.Prints")])
                self.assertEqual(code, 1, out)
                self.assertIn("failed: B.Prints", out)

    def test_the_last_run_of_a_test_run_twice_decides(self):
        code, out = run([section(2, "B.Prints", PASSED + TRACER, True),
                         section(2, "B.Prints", "==1==ERROR: LeakSanitizer: detected memory leaks\n", True)],
                        [(2, "B.Prints")])
        self.assertEqual(code, 1, out)

    def test_one_finding_among_tracer_crashes_fails(self):
        code, out = run([section(2, "B.Prints", PASSED + TRACER, True),
                         section(3, "C.Leaks", "==1==ERROR: LeakSanitizer: detected memory leaks\n", True)],
                        [(2, "B.Prints"), (3, "C.Leaks")])
        self.assertEqual(code, 1, out)
        self.assertIn("failed: C.Leaks", out)
        self.assertNotIn("failed: B.Prints", out)


if __name__ == "__main__":
    unittest.main()
