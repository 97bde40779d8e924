#!/usr/bin/env python3
"""scripts/check-colours.py on small trees of its own: which colours it refuses outside the theme,
which it lets through, and the whole src/ passing."""
import os
import subprocess
import sys
import unittest

from script_tree import ROOT, run_on_tree

SCRIPT = os.path.join(ROOT, "scripts", "check-colours.py")


def check(files):
    """Runs the check on a tree of `files` (path under src/ -> its text): (exit code, output)."""
    return run_on_tree("check-colours.py", files)


def window(line):
    """A window file whose third line is `line`."""
    return {"ui/invoice/Window.cpp": '#include "ui/invoice/Window.h"\n\n' + line + "\n"}


class ColoursOutsideTheTheme(unittest.TestCase):
    def test_refuses_a_colour_written_outside_the_theme(self):
        cases = [
            # (the line, what the fault says)
            ("auto* s = new ShapeRect(name, QColor(0xA9, 0xBE, 0xD3), Qt::white, this);",
             "a QColor built from numbers or a name"),
            ("painter.setBrush(QColor(255, 255, 255, 235));", "a QColor built from numbers or a name"),
            ("const QColor kTop(0x42, 0x7A, 0xA8);", "a QColor built from numbers or a name"),
            ("inline const QColor DocumentBeige{0xF5, 0xF5, 0xDC};", "a QColor built from numbers or a name"),
            ('painter.setPen(QColor("steelblue"));', "a QColor built from numbers or a name"),
            ("painter.setPen(QColor::fromRgb(10, 20, 30));", "a QColor built from numbers or a name"),
            ("image.fill(qRgb(10, 20, 30));", "a colour built from numbers"),
            ("item->setForeground(Qt::darkBlue);", "Qt::darkBlue"),
            ("painter.setPen(Qt::red);", "Qt::red"),
            ('label->setStyleSheet(QStringLiteral("color: #DC143C;"));', "a colour as #hex"),
            ('label->setStyleSheet(QStringLiteral("border: 1px solid #abc;"));', "a colour as #hex"),
            ('panel->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 235);"));',
             "a colour as rgb()/hsv()"),
            ('label->setStyleSheet(QStringLiteral("QLabel { color: crimson; }"));', "a colour by name"),
            ('hint->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, stop:0 black, stop:1 gray);"));',
             "a colour by name"),
            ("QColor c = theme::Caption; c.setRgb(1, 2, 3);", "a colour set by its components"),
            ("colour.setRgbF(0.1, 0.2, 0.3);", "a colour set by its components"),
            ("colour.setRgba(packed);", "a colour set by its components"),
            ("colour.setHsv(hue, 200, 120);", "a colour set by its components"),
            ("colour.setCmykF(c, m, y, k);", "a colour set by its components"),
            ("colour.setRed(255);", "a colour set by its components"),
            ("painter.setPen(QColorConstants::Red);", "a QColorConstants colour"),
            ("painter.setPen(QColorConstants::Svg::steelblue);", "a QColorConstants colour"),
            ("using namespace QColorConstants;", "a QColorConstants colour"),
            ("painter.setPen(QColor(Qt::GlobalColor(7)));", "a Qt::GlobalColor made from a number"),
            ("painter.setPen(QColor(static_cast<Qt::GlobalColor>(n)));", "a Qt::GlobalColor made from a number"),
            ("painter.setPen(QColor::fromRgba(packed));", "a colour from a packed value"),
            ("painter.setPen(QColor::fromRgba64(wide));", "a colour from a packed value"),
            ("painter.setPen(QColor::fromRgb(packed));", "a colour from a packed value"),
        ]
        for line, fault in cases:
            with self.subTest(line=line):
                code, out = check(window(line))
                self.assertEqual(code, 1, out)
                self.assertIn(f"ui/invoice/Window.cpp:3: {fault} outside the theme\n", out)

    def test_lets_through_the_theme_white_black_and_computed_colours(self):
        cases = [
            "auto* s = new ShapeRect(name, theme::SectionFill, Qt::white, this);",
            "PaintVerticalGradient(painter, rect(), Qt::black, Qt::white);",
            "pixmap.fill(Qt::transparent);",
            "auto* bar = new ShapeRect(name, theme::StatusFill, QColor(), this);",
            "QPen pen(o.outline.isValid() ? o.outline : QColor(Qt::black));",
            "p.setPen(QPen(colour.darker(130), 2));",
            "c.setAlpha(120);",
            "void fill(Qt::GlobalColor colour);",
            "painter.setPen(QColor::fromRgb(theme::Caption.rgb()));",
            "return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, 0, 0);",
            'label->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::Caption)));',
            'grid->setStyleSheet(QStringLiteral("QTableWidget { background: white; color: black; }"));',
            'panel->setStyleSheet(QStringLiteral("#panContainer { border-radius: 12px; }"));',
            "// The idle colour was #00008B, QColor(0x00, 0x00, 0x8B), Qt::darkBlue.",
            "/* red: QColor(255, 0, 0) */ int x = 0;",
            'const QString text = QStringLiteral("Verde, rosso e blu: 12 colli");',
        ]
        for line in cases:
            with self.subTest(line=line):
                self.assertEqual(check(window(line)), (0, ""))

    def test_the_theme_files_may_hold_colours(self):
        literal = "inline const QColor Caption(0x1F, 0x3B, 0x5A);\n"
        for name in ("ui/widgets/Theme.h", "ui/platform/ReportTheme.h"):
            with self.subTest(name=name):
                self.assertEqual(check({name: literal}), (0, ""))
        code, out = check({"ui/widgets/Palette.h": literal})
        self.assertEqual(code, 1)
        self.assertIn("ui/widgets/Palette.h:1: a QColor built from numbers or a name outside the theme", out)

    def test_names_the_line_of_each_colour_past_comments_and_strings_over_lines(self):
        text = ('/* a comment\n   over two lines */\n'
                'const char* css = "color: white;"\n'
                '                  "border: 1px solid #A0A8B4;";\n'
                'const QColor a = QColor(\n    0x1F, 0x3B, 0x5A);\n')
        code, out = check({"ui/widgets/Piece.cpp": text})
        self.assertEqual(code, 1)
        self.assertEqual(out, "ui/widgets/Piece.cpp:4: a colour as #hex outside the theme\n"
                              "ui/widgets/Piece.cpp:5: a QColor built from numbers or a name outside the theme\n"
                              "2 colour(s) outside the theme (ui/widgets/Theme.h, ui/platform/ReportTheme.h)\n")

    def test_the_tree_passes(self):
        run = subprocess.run([sys.executable, SCRIPT, os.path.join(ROOT, "src")], capture_output=True, text=True)
        self.assertEqual((run.returncode, run.stdout), (0, ""))


if __name__ == "__main__":
    unittest.main()
