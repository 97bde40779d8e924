"""Runs one of the repository's source checks (scripts/check-*.py) on a small tree of its own."""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def run_on_tree(script, files):
    """Runs scripts/`script` on a tree of `files` (path under src/ -> its text): (exit code, output)."""
    with tempfile.TemporaryDirectory() as src:
        for name, text in files.items():
            path = os.path.join(src, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        run = subprocess.run([sys.executable, os.path.join(ROOT, "scripts", script), src],
                             capture_output=True, text=True)
        return run.returncode, run.stdout
