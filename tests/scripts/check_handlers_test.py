#!/usr/bin/env python3
"""scripts/check-handlers.py on small trees of its own: a handler connected or queued by hand (a
connect, a timer's callOnTimeout, QTimer::singleShot, QMetaObject::invokeMethod, with a lambda, a
member or a member's name) is refused in each form it can be written in; the door's own connect and
queued call, a handler through the door, a call run at once, a disconnect and words in comments and
strings pass, and the whole src/ passes."""
import os
import subprocess
import sys
import unittest

from script_tree import ROOT, run_on_tree

DOOR = ('#pragma once\n#include <QObject>\n\ntemplate <typename S, typename F, typename W>\n'
        'void GuardedConnection(const S* s, F f, const QObject* c, W w) { QObject::connect(s, f, c, w); }\n')
COMMANDS = '#pragma once\n#include "ui/platform/ErrorBoundary.h"\n\n// OnSignal: GuardedConnection(sender, ...)\n' \
           'template <typename... A> void OnSignal(A... a) { GuardedConnection(a...); }\n' \
           'inline void Later(QObject* c, std::function<void()> w)\n' \
           '{\n    QMetaObject::invokeMethod(c, [w] { guarded(w); }, Qt::QueuedConnection);\n}\n'


def check(window):
    return run_on_tree("check-handlers.py", {"ui/platform/ErrorBoundary.h": DOOR, "ui/widgets/Commands.h": COMMANDS,
                                             "ui/warehouse/Planted.cpp": window})


def window(line):
    """A window's constructor whose fourth line is `line`."""
    return '#include "ui/warehouse/Planted.h"\n\nTfrmPlanted::TfrmPlanted()\n{\n' + line + "\n}\n"


class HandlersRoundTheDoor(unittest.TestCase):
    def test_refuses_a_handler_connected_by_hand_in_every_form(self):
        cases = [
            ("    connect(btnTotale, &QPushButton::clicked, this, [this] { guarded([this] { btnTotaleClick(); }); });",
             "connect"),
            ("    connect(m_bars, &QPushButton::clicked, this, [this] { m_chart->setStyle(Style::Bars); });", "connect"),
            ("    connect(m_print, &QPushButton::clicked, this, &TfrmPlanted::printList);", "connect"),
            ("    QObject::connect(m_year, &QLineEdit::textChanged, this, [this] { fill(); });", "connect"),
            ("    QObject :: connect (m_year, &QLineEdit::textChanged, this, [this] { fill(); });", "connect"),
            ("    m_list->connect(m_list, &ListBox::doubleClicked, this, [this] { pick(); });", "connect"),
            ("    connect\n        (m_open, &QPushButton::clicked, this, [this] { open(); });", "connect"),
            ("    GuardedConnection(btnApplica, &QPushButton::clicked, this, [this] { apply(); });",
             "GuardedConnection"),
            ("    m_timer->callOnTimeout(this, [this] { refresh(); });", "callOnTimeout"),
        ]
        for line, what in cases:
            with self.subTest(line=line):
                code, out = check(window(line))
                self.assertEqual(code, 1, out)
                self.assertIn("ui/warehouse/Planted.cpp:5: a handler connected", out)
                self.assertIn(f"({what})", out)

    def test_refuses_a_handler_queued_by_hand_in_every_form(self):
        cases = [
            ("    QTimer::singleShot(0, this, [this] { refresh(); });", "singleShot"),
            ("    QTimer::singleShot(0, [this] { refresh(); });", "singleShot"),
            ("    QTimer::singleShot(250, this, &TfrmPlanted::refresh);", "singleShot"),
            ("    QTimer::singleShot(0, this, SLOT(refresh()));", "singleShot"),
            ("    m_timer->singleShot(0, this, [this] { refresh(); });", "singleShot"),
            ("    QTimer :: singleShot\n        (0, this, [this] { refresh(); });", "singleShot"),
            ("    QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);", "invokeMethod"),
            ("    QMetaObject::invokeMethod(this, [this] { refresh(); });", "invokeMethod"),
            ("    QMetaObject::invokeMethod(this, &TfrmPlanted::refresh, Qt::QueuedConnection);", "invokeMethod"),
            ('    QMetaObject::invokeMethod(this, "refresh", Qt::QueuedConnection);', "invokeMethod"),
            ("    QMetaObject::invokeMethod(m_list, \"pick\", Qt::BlockingQueuedConnection, Q_ARG(int, 1));",
             "invokeMethod"),
            # A call run at once inside the queued one does not make the queued one run at once.
            ("    QMetaObject::invokeMethod(\n        this, [this] { QMetaObject::invokeMethod(m_grid, \"commitData\", "
             "Qt::DirectConnection); },\n        Qt::QueuedConnection);", "invokeMethod"),
        ]
        for line, what in cases:
            with self.subTest(line=line):
                code, out = check(window(line))
                self.assertEqual(code, 1, out)
                self.assertIn(f"ui/warehouse/Planted.cpp:5: a handler queued round the door ({what})", out)
                self.assertIn("1 handler(s) round the door", out)

    def test_lets_through_the_door_a_disconnect_and_words(self):
        lines = [
            "    OnClick(btnTotale, this, [this] { btnTotaleClick(); });",
            "    OnSignal(m_year, &QLineEdit::textChanged, this, [this] { fill(); }, FocusedField::KeptAsTyped);",
            "    disconnect(paste, &QAction::triggered, this, nullptr);",
            "    // never connect(...) a handler by hand, nor QObject::connect(...)",
            '    hint(QStringLiteral("connect(a, b) non e\' un comando"));',
            "    reconnect(device);",
            "    Later(this, [this] { refresh(); }, FocusedField::KeptAsTyped);",
            "    m_timer->setSingleShot(true);",
            '    QMetaObject::invokeMethod(m_grid, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));',
            "    QMetaObject::invokeMethod(m_grid, &QTableView::resizeColumnsToContents, Qt :: DirectConnection);",
            "    // not QTimer::singleShot(0, this, ...) nor QMetaObject::invokeMethod(this, ...): Later(...)",
            '    hint(QStringLiteral("singleShot(0) e invokeMethod(x)"));',
        ]
        code, out = check(window("\n".join(lines)))
        self.assertEqual(code, 0, out)

    def test_the_platform_layer_may_take_the_guarded_connection(self):
        platform = ('#include "ui/platform/ErrorBoundary.h"\n\nvoid preview(QPrintPreviewDialog& dialog)\n{\n'
                    '    GuardedConnection(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [](QPrinter*) {});\n}\n')
        code, out = run_on_tree("check-handlers.py", {"ui/platform/ErrorBoundary.h": DOOR,
                                                      "ui/platform/QtDialogs.cpp": platform})
        self.assertEqual(code, 0, out)

    def test_the_platform_layer_and_the_windows_door_may_queue_a_call(self):
        platform = ('#include <QMetaObject>\n\nvoid handOn(QWidget* window)\n{\n'
                    '    QMetaObject::invokeMethod(window, [window] { window->close(); }, Qt::QueuedConnection);\n'
                    '    QTimer::singleShot(0, window, [window] { window->update(); });\n}\n')
        code, out = run_on_tree("check-handlers.py", {"ui/platform/ErrorBoundary.h": DOOR,
                                                      "ui/platform/Platform.cpp": platform,
                                                      "ui/widgets/Commands.h": COMMANDS})
        self.assertEqual(code, 0, out)

    def test_a_timer_connected_in_the_platform_layer_is_refused_all_the_same(self):
        platform = '#include <QTimer>\n\nvoid tick(QTimer* timer)\n{\n    timer->callOnTimeout(timer, [] {});\n}\n'
        code, out = run_on_tree("check-handlers.py", {"ui/platform/ErrorBoundary.h": DOOR,
                                                      "ui/platform/QtDialogs.cpp": platform})
        self.assertEqual(code, 1, out)
        self.assertIn("ui/platform/QtDialogs.cpp:5: a handler connected round the door (callOnTimeout)", out)

    def test_a_connect_in_the_platform_layer_is_refused_all_the_same(self):
        platform = '#include <QObject>\n\nvoid preview(QObject* a)\n{\n    QObject::connect(a, &QObject::destroyed, a, [] {});\n}\n'
        code, out = run_on_tree("check-handlers.py", {"ui/platform/ErrorBoundary.h": DOOR,
                                                      "ui/platform/QtDialogs.cpp": platform})
        self.assertEqual(code, 1, out)
        self.assertIn("ui/platform/QtDialogs.cpp:5: a handler connected round the door (connect)", out)

    def test_the_whole_source_passes(self):
        run = subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "check-handlers.py")],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout)


if __name__ == "__main__":
    unittest.main()
