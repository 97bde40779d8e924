#!/usr/bin/env python3
"""Every script of scripts/, and the checkout's own ./run.sh, ./test.sh and ./bench.sh, answers
--help with a short usage that names it, and does nothing else: no check run on a folder called
"--help", no build, no install. A script added later is held to it too; only the modules the scripts
import are left out."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from script_tree import ROOT

SCRIPTS = os.path.join(ROOT, "scripts")
MODULES = {"cxx_source.py", "file_calls.py", "script_arguments.py"}
TOP = ["bench.sh", "run.sh", "test.sh"]


def scripts():
    return sorted(name for name in os.listdir(SCRIPTS)
                  if name.endswith((".py", ".sh")) and name not in MODULES)


def files_under(root):
    return sorted(os.path.relpath(os.path.join(folder, name), root)
                  for folder, folders, names in os.walk(root) for name in folders + names)


class ScriptHelp(unittest.TestCase):
    def test_every_script_answers_help_with_its_usage(self):
        self.assertGreaterEqual(len(scripts()), 10)
        # The scripts run as copies in a checkout of their own that holds nothing else, from an
        # empty folder: a script that took the option for a path, or printed its use and went on to
        # its work (each finds its way to the checkout from where it lies), fails there or leaves
        # something behind, instead of touching the real checkout.
        with tempfile.TemporaryDirectory() as root:
            shutil.copytree(SCRIPTS, os.path.join(root, "scripts"),
                            ignore=shutil.ignore_patterns("__pycache__"))
            for name in TOP:
                shutil.copy2(os.path.join(ROOT, name), root)
            os.mkdir(os.path.join(root, "empty"))
            for name in scripts():
                self.answers_help(root, os.path.join("scripts", name))
            for name in TOP:
                self.answers_help(root, name)

    def answers_help(self, root, script):
        name = os.path.basename(script)
        runner = [sys.executable] if name.endswith(".py") else ["bash"]
        before = files_under(root)
        for option in ("--help", "-h"):
            with self.subTest(script=name, option=option):
                run = subprocess.run(runner + [os.path.join(root, script), option], capture_output=True,
                                     text=True, timeout=300, cwd=os.path.join(root, "empty"))
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(run.stderr, "")
                self.assertIn(name, run.stdout)
                self.assertLess(len(run.stdout.splitlines()), 25, run.stdout)
                self.assertEqual(files_under(root), before)

    def test_the_modules_are_no_scripts(self):
        for name in MODULES:
            with open(os.path.join(SCRIPTS, name), encoding="utf-8") as f:
                self.assertNotIn('__name__ == "__main__"', f.read(), name)


if __name__ == "__main__":
    unittest.main()
