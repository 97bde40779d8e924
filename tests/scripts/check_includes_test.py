#!/usr/bin/env python3
"""scripts/check-includes.py on small trees of its own: which includes it refuses, which it lets
through, and the whole src/ passing."""
import os
import subprocess
import sys
import unittest

from script_tree import ROOT, run_on_tree

SCRIPT = os.path.join(ROOT, "scripts", "check-includes.py")


def check(files):
    """Runs the check on a tree of `files` (path under src/ -> its text): (exit code, output)."""
    return run_on_tree("check-includes.py", files)


def including(folder, target):
    """A tree where a file of `folder` includes a header of `target`, both present."""
    return {f"{target}/Piece.h": "#pragma once\n",
            f"{folder}/Window.cpp": f'#include "{folder}/Window.h"\n\n#include "{target}/Piece.h"\n',
            f"{folder}/Window.h": "#pragma once\n"}


class IncludeFloors(unittest.TestCase):
    def test_refuses_an_include_against_the_floors(self):
        cases = [
            # (folder, included folder, what the fault says)
            ("ui/customers", "core/deadlines", "ui/customers includes core/deadlines, another area's core"),
            ("ui/warehouse", "core/invoice", "ui/warehouse includes core/invoice, another area's core"),
            ("ui/ddt", "core/invoice", "ui/ddt includes core/invoice, another area's core"),
            ("ui/customers", "ui/deadlines", "ui/customers includes ui/deadlines, another area"),
            ("core/warehouse", "core/invoice", "core/warehouse includes core/invoice, another area"),
            ("core/customers", "ui/common", "core/customers includes ui/common, a higher floor"),
            ("core/common", "core/app", "core/common includes core/app, a higher floor"),
            ("ui/common", "ui/dialogs", "ui/common includes ui/dialogs, a higher floor"),
            # A hand-over goes one way only.
            ("ui/ddt", "ui/invoice", "ui/ddt includes ui/invoice, another area"),
            ("ui/ddt", "core/invoice", "ui/ddt includes core/invoice, another area's core"),
            ("ui/customers", "core/invoice", "ui/customers includes core/invoice, another area's core"),
        ]
        for folder, target, fault in cases:
            with self.subTest(folder=folder, target=target):
                code, out = check(including(folder, target))
                self.assertEqual(code, 1, out)
                self.assertIn(f"{folder}/Window.cpp:3: {fault}\n", out)
                self.assertIn("1 include(s) against the floors", out)

    def test_lets_through_its_own_folder_lower_floors_and_the_hand_overs(self):
        cases = [
            ("ui/customers", "core/customers"),
            ("ui/customers", "core/common"),
            ("ui/customers", "core/app"),
            ("ui/customers", "ui/dialogs"),
            ("ui/warehouse", "ui/platform"),
            ("ui/common", "core/warehouse"),
            ("ui/app", "ui/invoice"),
            ("core/app", "core/common"),
            ("core/ddt", "core/common"),
            # The listed hand-overs.
            ("ui/invoice", "ui/ddt"),
            ("ui/invoice", "core/ddt"),
            ("ui/deadlines", "ui/customers"),
            ("ui/ddt", "ui/customers"),
            ("ui/invoice", "ui/customers"),
        ]
        for folder, target in cases:
            with self.subTest(folder=folder, target=target):
                code, out = check(including(folder, target))
                self.assertEqual((code, out), (0, ""))

    def test_a_folder_without_a_floor_is_a_fault(self):
        code, out = check(including("ui/reports", "core/common"))
        self.assertEqual(code, 1)
        self.assertIn("folder ui/reports has no floor", out)

    def test_the_tree_passes(self):
        run = subprocess.run([sys.executable, SCRIPT, os.path.join(ROOT, "src")], capture_output=True, text=True)
        self.assertEqual((run.returncode, run.stdout), (0, ""))


if __name__ == "__main__":
    unittest.main()
