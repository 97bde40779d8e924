#!/usr/bin/env bash
# on-share.sh <rules> <program> [args...]
#
# Runs a test program with its data folders on a network share's rules: a folder served by
# tavorin_share_fs (ShareFs.cpp) with <rules> (plain, nfs, smb, nofolderflush, or several joined by
# commas), mounted in a private mount and PID namespace that the program shares with the
# filesystem's daemon. TMPDIR points into the mount, so the tests' data folders live there,
# TAVORIN_SHARE_RULES names the rules, and TAVORIN_SHARE_SERVER the backing folder, where a test
# may play the server changing a file behind the mount. The program's exit code is this script's.
#
# Nothing outlives the run: the mount exists only in the namespace. When the program ends, or this
# script is stopped (a timeout; even SIGKILL, which ends the namespace's maker with it), the
# namespace's first process unmounts, removes the folders and ends, and the kernel ends every
# process left in the namespace, the daemon and any child the program left, dropping the mount
# with it.
#
# Only what the machine lacks is a skip: where there is no /dev/fuse, no private namespace can be
# made, or the system lets no FUSE filesystem be mounted in one (a bare mount on /dev/fuse, with no
# daemon, is tried first), it says why in one line and ends with 77, which CTest counts as skipped.
# A filesystem that is missing, or that does not start or mount where FUSE can, is a fault of the
# test's own: it says so, with the daemon's last words, and ends with 1, a failure, so that a
# broken test filesystem never turns every share run into a skip.
# The daemon is looked for in TAVORIN_SHARE_FS, else beside the program.
set -u
if [ "$#" -lt 2 ]; then
  echo "usage: $0 <plain|nfs|smb|nofolderflush[,...]> <program> [args...]" >&2
  exit 2
fi
rules="$1"
program="$2"
shift 2
IFS=, read -r -a words <<<"$rules"
for word in "${words[@]}"; do
  case "$word" in
    plain | nfs | smb | nofolderflush) ;;
    *) echo "unknown share rules '$word' in '$rules'" >&2; exit 2 ;;
  esac
done
fs="${TAVORIN_SHARE_FS:-$(dirname "$program")/tavorin_share_fs}"
if [ ! -x "$fs" ]; then
  echo "no share filesystem at $fs: the share cannot be served" >&2
  exit 1
fi
if [ ! -c /dev/fuse ]; then
  echo "no /dev/fuse here: no share can be mounted"
  exit 77
fi
if ! command -v unshare >/dev/null 2>&1 || ! command -v setpriv >/dev/null 2>&1 \
  || ! command -v mount >/dev/null 2>&1 || ! command -v umount >/dev/null 2>&1; then
  echo "unshare, setpriv, mount or umount is not available: no private namespace for the share"
  exit 77
fi
# As root a mount namespace is enough; anyone else needs a user namespace in which to be root.
# The maker ends with this script, and its end tells the namespace's first process (SIGTERM). The
# namespace has its own /proc, so that a process there reads its own numbers (LeakSanitizer does).
namespace=(setpriv --pdeathsig KILL unshare --mount --propagation private --pid --mount-proc --kill-child=SIGTERM)
if [ "$(id -u)" -ne 0 ]; then
  namespace+=(--map-root-user)
fi
if ! "${namespace[@]}" true 2>/dev/null; then
  echo "no private mount and PID namespace can be made here: no share"
  exit 77
fi

scratch="$(mktemp -d)"
mkdir "$scratch/backing" "$scratch/share"
# The share open to every account, as a temporary folder is (a test may run a step as another).
chmod 711 "$scratch"
chmod 1777 "$scratch/backing"
# The mount is the namespace's alone: here both folders are plain folders, safe to remove at any time.
trap 'rm -rf "$scratch"' EXIT

# Inside, this shell is the namespace's first process: its end is the end of everything in it.
"${namespace[@]}" bash -c '
  fs="$1" rules="$2" scratch="$3"
  shift 3
  mountpoint="$scratch/share"
  daemon="" program=""
  finish() {
    [ -n "$program" ] && kill -KILL "$program" 2>/dev/null
    if [ -n "$daemon" ]; then
      # The daemon unmounts as it ends, and its end fails the calls of any process the program
      # left waiting on it; one that does not end (a fault of its own) is killed, to the same end.
      # Nothing here touches the mount, which a stuck daemon would not answer.
      kill -TERM "$daemon" 2>/dev/null
      for _ in $(seq 50); do
        kill -0 "$daemon" 2>/dev/null || break
        sleep 0.1
      done
      kill -KILL "$daemon" 2>/dev/null
    fi
    # The folders too, for a maker stopped too hard to remove them itself (SIGKILL).
    rm -rf "$scratch/backing" "$scratch/daemon.log"
    rmdir "$mountpoint" "$scratch" 2>/dev/null
  }
  trap "finish; exit 143" TERM
  trap "finish; exit 129" HUP
  # Whether the system mounts a FUSE filesystem here at all, told apart from whether ours does:
  # a mount of /dev/fuse with no daemon behind it, taken away at once.
  probe="$scratch/probe"
  mkdir "$probe"
  if ! (exec 4<>/dev/fuse && mount -i -t fuse -o "fd=4,rootmode=40000,user_id=$(id -u),group_id=$(id -g)" \
          tavorin-probe "$probe" && umount -l "$probe") >/dev/null 2>&1; then
    echo "the system mounts no FUSE filesystem here: no share"
    rmdir "$probe"
    finish
    exit 77
  fi
  rmdir "$probe"
  # In a session of its own: a signal to the program'\''s process group (a timeout) is not for it.
  setsid "$fs" "$scratch/backing" "$mountpoint" -f -o "$rules" 2>"$scratch/daemon.log" &
  daemon=$!
  # A loaded machine may take a while to start it; one that ends or mounts ends the wait at once.
  for _ in $(seq 300); do
    grep -q " $mountpoint fuse" /proc/self/mounts && break
    kill -0 "$daemon" 2>/dev/null || break
    sleep 0.1
  done
  if ! grep -q " $mountpoint fuse" /proc/self/mounts; then
    if kill -0 "$daemon" 2>/dev/null; then
      echo "the share filesystem $fs did not mount in 30 seconds" >&2
    else
      wait "$daemon"
      echo "the share filesystem $fs ended with $? without mounting" >&2
    fi
    tail -n 5 "$scratch/daemon.log" >&2
    finish
    exit 1
  fi
  TMPDIR="$mountpoint" TAVORIN_SHARE_RULES="$rules" TAVORIN_SHARE_SERVER="$scratch/backing" "$@" &
  program=$!
  wait "$program"
  code=$?
  program=""
  finish
  exit "$code"
' _ "$fs" "$rules" "$scratch" "$program" "$@" &
maker=$!
stop() { # ends the namespace's maker, which tells the namespace; then waits for its first process
  local first=""
  read -r first _ <"/proc/$maker/task/$maker/children" 2>/dev/null
  { kill -KILL "$maker"; wait "$maker"; } 2>/dev/null
  for _ in $(seq 100); do
    [ -n "$first" ] && kill -0 "$first" 2>/dev/null || break
    sleep 0.1
  done
}
trap 'stop; exit 143' TERM
trap 'stop; exit 130' INT
trap 'stop; exit 129' HUP
wait "$maker"
