# shellcheck shell=bash
# Sourced by the install tests, with $scratch (a folder of their own, emptied at the end) and
# $plugins (the folder of UserHands.cpp's plugin) set.

fail() { echo "FAILED: $*" >&2; exit 1; }

same() { cmp -s "$1" "$2" || fail "$2 is not $1"; }

mkdir -p "$scratch/runtime"
chmod 700 "$scratch/runtime"

# work <folder started from> <program> <session> <line>...: the program, started from that folder,
# is worked through session <session> of the hands; its output must hold each of the lines.
work() {
  local from="$1" program="$2" session="$3" log="$scratch/$3.log" status=0
  shift 3
  (cd "$from" && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch/runtime" \
     QT_PLUGIN_PATH="$plugins" QT_QPA_GENERIC_PLUGINS="tavorinhands:$session" \
     timeout 240 "$program") >"$log" 2>&1 || status=$?
  cat "$log"
  [ "$status" -eq 0 ] || fail "the $session session ended with $status"
  local line
  for line in "$@"; do
    grep -qxF "hands: $line" "$log" || fail "the $session session did not show: $line"
  done
}
