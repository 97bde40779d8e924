#!/usr/bin/env python3
"""tests/netshare/on-share.sh with share filesystems of its own: one that does not start or mount
fails the run (never a skip, which would turn every share run green), and a share that mounts
hands the program's exit code back. Where the machine lacks what a share needs (/dev/fuse, a
private namespace) nothing can be told: the run ends with 77, a skip for CTest.

Usage: on_share_test.py [<tavorin_share_fs>]; the run through the real filesystem needs it."""
import os
import stat
import subprocess
import sys
import tempfile
import unittest

from script_tree import ROOT

SCRIPT = os.path.join(ROOT, "tests", "netshare", "on-share.sh")
SHARE_FS = sys.argv.pop(1) if len(sys.argv) > 1 else None
SKIPPED = 77


def machine_can_share():
    """Whether a share can be mounted here at all: /dev/fuse, and a private namespace in which the
    system mounts a FUSE filesystem (the script's own probe, a mount with no daemon behind it)."""
    try:
        if not stat.S_ISCHR(os.stat("/dev/fuse").st_mode):
            return False
    except OSError:
        return False
    namespace = ["setpriv", "--pdeathsig", "KILL", "unshare", "--mount", "--propagation", "private", "--pid",
                 "--mount-proc", "--kill-child=SIGTERM"]
    if os.getuid() != 0:
        namespace.append("--map-root-user")
    probe = ('d=$(mktemp -d) && exec 4<>/dev/fuse && mount -i -t fuse '
             '-o "fd=4,rootmode=40000,user_id=$(id -u),group_id=$(id -g)" probe "$d" && umount -l "$d"')
    try:
        return subprocess.run(namespace + ["bash", "-c", probe], capture_output=True, timeout=30).returncode == 0
    except (OSError, subprocess.TimeoutExpired):
        return False


CAN_SHARE = machine_can_share()


def run(share_fs, program, rules="smb"):
    """on-share.sh with `share_fs` as the filesystem, running `program` (a shell line): (code, output)."""
    env = dict(os.environ, TAVORIN_SHARE_FS=share_fs)
    done = subprocess.run([SCRIPT, rules, "/bin/sh", "-c", program], capture_output=True, text=True, env=env,
                          timeout=120)
    return done.returncode, done.stdout + done.stderr


class ShareRun(unittest.TestCase):
    def test_a_filesystem_that_does_not_mount_fails_the_run(self):
        cases = {
            "a daemon that refuses its options": 'echo "fuse: bad mount option" >&2; exit 1',
            "a daemon that ends at once, mounting nothing": "exit 0",
            "a daemon killed as it starts": "kill -SEGV $$",
        }
        for what, daemon in cases.items():
            with self.subTest(what=what), tempfile.TemporaryDirectory() as folder:
                share_fs = os.path.join(folder, "tavorin_share_fs")
                with open(share_fs, "w") as f:
                    f.write("#!/bin/sh\n" + daemon + "\n")
                os.chmod(share_fs, 0o755)
                marker = os.path.join(folder, "ran")
                code, out = run(share_fs, f"touch {marker}")
                self.assertNotIn(code, (0, SKIPPED), out)
                self.assertFalse(os.path.exists(marker), "the program ran without its share")
                if "bad mount option" in daemon:
                    self.assertIn("bad mount option", out)

    def test_a_missing_filesystem_fails_the_run(self):
        code, out = run("/nonexistent/tavorin_share_fs", "exit 0")
        self.assertNotIn(code, (0, SKIPPED), out)

    @unittest.skipUnless(SHARE_FS, "the share filesystem is not built")
    def test_the_program_runs_on_the_share_and_its_exit_code_is_the_runs(self):
        for expected in (0, 3):
            with self.subTest(code=expected):
                code, out = run(SHARE_FS, f'grep -q " $TMPDIR fuse" /proc/self/mounts && exit {expected}')
                self.assertEqual(code, expected, out)


if __name__ == "__main__":
    if not CAN_SHARE:
        print("no /dev/fuse, or no private namespace that mounts FUSE, here: nothing to tell")
        sys.exit(SKIPPED)
    unittest.main()
