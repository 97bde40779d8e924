"""Runs one of the repository's source checks (scripts/check-*.py) on a small tree of its own."""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def run_on_tree(script, files, tests=None):
    """Runs scripts/`script` on a tree of `files` (path under src/ -> its text), with `tests` (path
    under tests/ -> its text) beside it: (exit code, output)."""
    with tempfile.TemporaryDirectory() as root:
        src = os.path.join(root, "src")
        os.makedirs(src)
        for base, tree in ((src, files), (os.path.join(root, "tests"), tests or {})):
            for name, text in tree.items():
                path = os.path.join(base, name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
        run = subprocess.run([sys.executable, os.path.join(ROOT, "scripts", script), src],
                             capture_output=True, text=True)
        return run.returncode, run.stdout
