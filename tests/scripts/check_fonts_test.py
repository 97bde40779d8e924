#!/usr/bin/env python3
"""scripts/check-fonts.py on small trees of its own: which fonts it refuses outside the theme,
which it lets through, and the whole src/ passing."""
import os
import subprocess
import sys
import unittest

from script_tree import ROOT, run_on_tree

SCRIPT = os.path.join(ROOT, "scripts", "check-fonts.py")


def window(line):
    """A window file whose third line is `line`."""
    return {"ui/invoice/Window.cpp": '#include "ui/invoice/Window.h"\n\n' + line + "\n"}


class FontsOutsideTheTheme(unittest.TestCase):
    def test_refuses_a_font_named_outside_the_theme(self):
        cases = [
            ('edit->setFont(LayoutFont("Verdana", 12, true));', "a font family named outside the theme"),
            ('QFont entry(QStringLiteral("Courier New"), 20);', "a font family named outside the theme"),
            ('style.family = QStringLiteral("Arial");', "a font family named outside the theme"),
            ('QFont f(QString::fromLatin1("DejaVu Sans"));', "a font family named outside the theme"),
            ('label->setStyleSheet(QStringLiteral("font-family: Tahoma;"));', "a font set in a style sheet"),
            ('label->setStyleSheet(QStringLiteral("QLabel { font: bold 12px; }"));', "a font set in a style sheet"),
            ('label->setStyleSheet(QStringLiteral("font-size: 14px;"));', "a font set in a style sheet"),
        ]
        for line, what in cases:
            with self.subTest(line=line):
                code, out = run_on_tree("check-fonts.py", window(line))
                self.assertEqual(code, 1, out)
                self.assertIn("ui/invoice/Window.cpp:3: " + what, out)

    def test_lets_through_the_theme_and_what_is_no_font(self):
        fine = [
            "edit->setFont(theme::CardFieldFont());",
            '// the caption in Verdana 12, as the description says',
            'label->setText(QStringLiteral("Caratteri Verdana e Arial"));',
            'label->setStyleSheet(QStringLiteral("color: white;"));',
        ]
        for line in fine:
            with self.subTest(line=line):
                code, out = run_on_tree("check-fonts.py", window(line))
                self.assertEqual(code, 0, out)
        theme = {
            "ui/common/Theme.cpp": 'QFont CardFieldFont() { return pointFont("Verdana", 12, true); }\n',
            "ui/platform/ReportTheme.h": 'inline QString CardType() { return QStringLiteral("Arial"); }\n',
        }
        code, out = run_on_tree("check-fonts.py", theme)
        self.assertEqual(code, 0, out)

    def test_the_sources_pass(self):
        run = subprocess.run([sys.executable, SCRIPT], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout)


if __name__ == "__main__":
    unittest.main()
