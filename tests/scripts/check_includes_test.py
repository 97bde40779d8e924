#!/usr/bin/env python3
"""scripts/check-includes.py on small trees of its own: which includes it refuses, which it lets
through, and the whole src/ passing."""
import os
import subprocess
import sys
import unittest

from script_tree import ROOT, run_on_tree

SCRIPT = os.path.join(ROOT, "scripts", "check-includes.py")


def check(files, tests=None):
    """Runs the check on a tree of `files` (path under src/ -> its text) with `tests` (path under
    tests/ -> its text) beside it: (exit code, output)."""
    return run_on_tree("check-includes.py", files, tests)


def including(folder, target, include=None):
    """A tree where a file of `folder` includes a header of `target`, both present; its third line
    is `include` (by default the usual quoted form from the top of src/)."""
    include = include or f'#include "{target}/Piece.h"'
    return {f"{target}/Piece.h": "#pragma once\n",
            f"{folder}/Window.cpp": f'#include "{folder}/Window.h"\n\n{include}\n',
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
            ("core/customers", "ui/widgets", "core/customers includes ui/widgets, a higher floor"),
            ("core/common", "core/app", "core/common includes core/app, a higher floor"),
            ("ui/windows", "ui/dialogs", "ui/windows includes ui/dialogs, a higher floor"),
            # A widget stands below every shared window.
            ("ui/widgets", "ui/windows", "ui/widgets includes ui/windows, a higher floor"),
            ("ui/widgets", "ui/dialogs", "ui/widgets includes ui/dialogs, a higher floor"),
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
            ("ui/windows", "core/warehouse"),
            ("ui/windows", "ui/widgets"),
            ("ui/widgets", "ui/platform"),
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

    def test_refuses_every_form_of_include(self):
        fault = "ui/customers includes core/deadlines, another area's core"
        cases = [
            # (the include, whether the header is there)
            ("#include <core/deadlines/Piece.h>", True),
            ("#include <core/deadlines/Piece.h>", False),
            ('#include "../../core/deadlines/Piece.h"', True),
            ('#include "../../core/deadlines/Piece.h"', False),
            ('#include "../customers/../../core/deadlines/Piece.h"', True),
            ('#include "./../../core/deadlines/Piece.h"', True),
            ('#include "core/deadlines/../deadlines/Piece.h"', False),
            ("#include <core//deadlines/Piece.h>", True),
            ('  #  include   "core/deadlines/Piece.h"', True),
            ('/* the deadlines */ #include "core/deadlines/Piece.h"', True),
            ('#include \\\n    "core/deadlines/Piece.h"', True),
            ("#include_next <core/deadlines/Piece.h>", True),
        ]
        for include, present in cases:
            with self.subTest(include=include, present=present):
                files = including("ui/customers", "core/deadlines", include)
                if not present:
                    del files["core/deadlines/Piece.h"]
                code, out = check(files)
                self.assertEqual(code, 1, out)
                self.assertIn(f"ui/customers/Window.cpp:3: {fault}\n", out)

    def test_a_relative_include_is_judged_by_the_folder_it_reaches(self):
        code, out = check(including("ui/ddt", "ui/invoice", '#include "../invoice/Piece.h"'))
        self.assertEqual(code, 1, out)
        self.assertIn("ui/ddt/Window.cpp:3: ui/ddt includes ui/invoice, another area\n", out)
        self.assertEqual(check(including("ui/invoice", "ui/ddt", '#include "../ddt/Piece.h"')), (0, ""))
        self.assertEqual(check(including("ui/ddt", "ui/widgets", "#include <ui/widgets/Piece.h>")), (0, ""))

    def test_refuses_an_include_it_cannot_read_or_that_leaves_the_tree(self):
        code, out = check(including("ui/customers", "core/common", "#include DEADLINES_HEADER"))
        self.assertEqual(code, 1, out)
        self.assertIn("ui/customers/Window.cpp:3: an include the check cannot read: DEADLINES_HEADER\n", out)
        code, out = check(including("ui/customers", "core/common", '#include "../../../tests/support/Piece.h"'))
        self.assertEqual(code, 1, out)
        self.assertIn("ui/customers/Window.cpp:3: includes ../../../tests/support/Piece.h, outside", out)

    def test_lets_through_comments_system_headers_and_its_own_folder(self):
        cases = [
            '// #include "core/deadlines/Piece.h"',
            '/* #include <core/deadlines/Piece.h> */',
            "#include <QWidget>",
            "#include <sys/stat.h>",
            "#include <libxml/xmlschemas.h>",
            '#include "Window.moc"',
            '#include "Window.h"',
            '#include "../customers/Window.h"',
            'const char* text = "#include <core/deadlines/Piece.h>";',
        ]
        for include in cases:
            with self.subTest(include=include):
                self.assertEqual(check(including("ui/customers", "core/deadlines", include)), (0, ""))

    def test_the_tests_stand_on_floors_of_their_own(self):
        src = {"core/invoice/Piece.h": "#pragma once\n", "ui/widgets/Piece.h": "#pragma once\n",
               "ui/ddt/Piece.h": "#pragma once\n"}
        support = {"support/core/Piece.h": "#pragma once\n", "support/ui/Piece.h": "#pragma once\n"}

        def test_of(folder, include):
            return {**support, f"{folder}/PieceTest.cpp": f"#include <gtest/gtest.h>\n{include}\n"}

        refused = [
            # (test folder, its include, what the fault says)
            ("core/invoice", '#include "ui/widgets/Piece.h"', "tests/core/invoice includes ui/widgets, a higher floor"),
            ("core/invoice", "#include <ui/widgets/Piece.h>", "tests/core/invoice includes ui/widgets, a higher floor"),
            ("core/invoice", '#include "support/ui/Piece.h"',
             "tests/core/invoice includes tests/support/ui, a higher floor"),
            ("core/invoice", '#include "../../support/ui/Piece.h"',
             "tests/core/invoice includes tests/support/ui, a higher floor"),
            ("support/core", '#include "ui/widgets/Piece.h"', "tests/support/core includes ui/widgets, a higher floor"),
            ("ui/warehouse", '#include "ui/ddt/Piece.h"', "tests/ui/warehouse includes ui/ddt, another area's windows"),
            ("ui/warehouse", '#include "core/invoice/Piece.h"',
             "tests/ui/warehouse includes core/invoice, another area's core"),
        ]
        for folder, include, fault in refused:
            with self.subTest(folder=folder, include=include):
                code, out = check(src, test_of(folder, include))
                self.assertEqual(code, 1, out)
                self.assertIn(f"tests/{folder}/PieceTest.cpp:2: {fault}\n", out)
        let_through = [
            ("core/invoice", '#include "core/invoice/Piece.h"'),
            ("core/invoice", '#include "support/core/Piece.h"'),
            ("core/common", '#include "core/invoice/Piece.h"'),
            ("ui/ddt", '#include "ui/ddt/Piece.h"'),
            ("ui/ddt", '#include "ui/widgets/Piece.h"'),
            ("ui/ddt", '#include "support/ui/Piece.h"'),
            ("ui/ddt", '#include "support/core/Piece.h"'),
            ("support/ui", '#include "ui/ddt/Piece.h"'),
        ]
        for folder, include in let_through:
            with self.subTest(folder=folder, include=include):
                self.assertEqual(check(src, test_of(folder, include)), (0, ""))

    def test_nothing_in_src_includes_the_tests(self):
        files = including("ui/customers", "core/common", '#include "../../../tests/support/core/Piece.h"')
        code, out = check(files, {"support/core/Piece.h": "#pragma once\n"})
        self.assertEqual(code, 1, out)
        self.assertIn("ui/customers/Window.cpp:3: includes ../../../tests/support/core/Piece.h, outside src/\n", out)

    def test_a_folder_without_a_floor_is_a_fault(self):
        code, out = check(including("ui/reports", "core/common"))
        self.assertEqual(code, 1)
        self.assertIn("folder ui/reports has no floor", out)

    def test_the_tree_and_its_tests_pass(self):
        run = subprocess.run([sys.executable, SCRIPT, os.path.join(ROOT, "src")], capture_output=True, text=True)
        self.assertEqual((run.returncode, run.stdout), (0, ""))


if __name__ == "__main__":
    unittest.main()
