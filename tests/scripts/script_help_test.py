#!/usr/bin/env python3
"""Every script of scripts/ answers --help with a short usage that names it, and does nothing else:
no check run on a folder called "--help", no build, no install. A script added later is held to
it too; only the modules the scripts import are left out."""
import os
import subprocess
import sys
import tempfile
import unittest

from script_tree import ROOT

SCRIPTS = os.path.join(ROOT, "scripts")
MODULES = {"cxx_source.py", "file_calls.py", "script_arguments.py"}


def scripts():
    return sorted(name for name in os.listdir(SCRIPTS)
                  if name.endswith((".py", ".sh")) and name not in MODULES)


class ScriptHelp(unittest.TestCase):
    def test_every_script_answers_help_with_its_usage(self):
        self.assertGreaterEqual(len(scripts()), 10)
        with tempfile.TemporaryDirectory() as empty:
            for name in scripts():
                self.answers_help(name, empty)

    def answers_help(self, name, folder):
        runner = [sys.executable] if name.endswith(".py") else ["bash"]
        for option in ("--help", "-h"):
            with self.subTest(script=name, option=option):
                # Run in an empty folder: a script that took the option for a path, or went on to
                # its work, fails there instead of touching the checkout.
                run = subprocess.run(runner + [os.path.join(SCRIPTS, name), option], capture_output=True,
                                     text=True, timeout=300, cwd=folder)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(run.stderr, "")
                self.assertIn(name, run.stdout)
                self.assertLess(len(run.stdout.splitlines()), 25, run.stdout)
                self.assertEqual(os.listdir(folder), [])

    def test_the_modules_are_no_scripts(self):
        for name in MODULES:
            with open(os.path.join(SCRIPTS, name), encoding="utf-8") as f:
                self.assertNotIn('__name__ == "__main__"', f.read(), name)


if __name__ == "__main__":
    unittest.main()
