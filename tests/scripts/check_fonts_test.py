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
            ('edit->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));', "a font family named outside the theme"),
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

    def test_refuses_a_font_size_written_as_a_number(self):
        cases = [
            ("title->setFont(theme::TextFont(26, true));", "TextFont(26)"),
            ("label->setFont(theme::TextFont(13));", "TextFont(13)"),
            ("const QFont f = theme::PointTextFont(8);", "PointTextFont(8)"),
            ("edit->setFont(QFont(theme::FieldFamily, 12, QFont::Bold));", "QFont(12)"),
            ('QFont entry(QStringLiteral("a, b"), 12);', "QFont(12)"),
            ("const QFont shown{family, 9};", "QFont(9)"),
            ("font.setPixelSize(14);", "setPixelSize(14)"),
            ("font.setPointSize(9);", "setPointSize(9)"),
            ("font.setPointSizeF(9.5);", "setPointSizeF(9.5)"),
            ("label->setFont(theme::TextFont(12 + 2, true));", "TextFont(12 + 2)"),
            ("label->setFont(theme::TextFont((14)));", "TextFont((14))"),
        ]
        for line, what in cases:
            with self.subTest(line=line):
                code, out = run_on_tree("check-fonts.py", window(line))
                self.assertEqual(code, 1, out)
                self.assertIn("ui/invoice/Window.cpp:3: a font size written as a number outside the theme: " + what,
                              out)

    def test_tells_the_line_of_a_call_spread_over_lines(self):
        text = ('#include "ui/invoice/Window.h"\n/* a comment\nof two lines */\n'
                'label->setFont(QFont(QStringLiteral(R"(x\ny)"),\n                     16, QFont::Bold));\n')
        code, out = run_on_tree("check-fonts.py", {"ui/invoice/Window.cpp": text})
        self.assertEqual(code, 1, out)
        self.assertIn("ui/invoice/Window.cpp:4: a font size written as a number", out)

    def test_lets_through_a_size_worked_out_by_the_window(self):
        fine = [
            "label->setFont(theme::TextFont(pixels, bold));",
            "const QFont font = theme::TextFont(size.height() * 2 / 5, true);",
            "return theme::PointTextFont(points);",
            "f.setPixelSize(f.pixelSize() - 1);",
            "fitted.setPointSizeF(fitted.pointSizeF() * 0.99);",
            "font.setPointSizeF(style.pointSize);",
            "edit->setFont(QFont(family, kFieldPoints));",
            "QFont FontThatFits(const QFont& own, const QString& text, qreal room);",
            "const QFont copy(shown);",
            "// theme::TextFont(12) was the old way",
            'label->setText(QStringLiteral("TextFont(12)"));',
        ]
        for line in fine:
            with self.subTest(line=line):
                code, out = run_on_tree("check-fonts.py", window(line))
                self.assertEqual(code, 0, out)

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
            "ui/widgets/Theme.cpp": 'QFont CardFieldFont() { return pointFont("Verdana", 12, true); }\n'
                                   "QFont ToolTitleFont() { return TextFont(26, true); }\n",
            "ui/platform/ReportTheme.h": 'inline QString CardType() { return QStringLiteral("Arial"); }\n',
        }
        code, out = run_on_tree("check-fonts.py", theme)
        self.assertEqual(code, 0, out)

    def test_the_sources_pass(self):
        run = subprocess.run([sys.executable, SCRIPT], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout)


if __name__ == "__main__":
    unittest.main()
