#!/usr/bin/env bash
# Runs a test program on a filesystem of its own, small enough to fill to the brim: a tmpfs mounted
# in a private mount namespace, which disappears with the program. TMPDIR points into it, so the
# tests' data folders live there, and TAVORIN_FULL_DISK names it, so that the write-fault tests fill
# it and make it read-only for real. Where the machine lets no one mount (no user namespaces, no
# rights), it says so and ends with 77, which CTest counts as skipped: the fault-injection tests
# remain the portable proof.
set -u
if ! command -v unshare >/dev/null 2>&1; then
  echo "unshare is not available: no real full filesystem here"
  exit 77
fi
# As root a mount namespace is enough; anyone else needs a user namespace in which to be root.
if [ "$(id -u)" -eq 0 ]; then
  namespace=(unshare --mount --propagation private)
else
  namespace=(unshare --map-root-user --mount --propagation private)
fi
if ! "${namespace[@]}" true 2>/dev/null; then
  echo "no private mount namespace can be made here: no real full filesystem"
  exit 77
fi
folder="$(mktemp -d)"
trap 'rmdir "$folder" 2>/dev/null' EXIT
"${namespace[@]}" bash -c '
  mount -t tmpfs -o size=8m,mode=0777 tavorin-full "$1" || { echo "tmpfs cannot be mounted here"; exit 77; }
  export TAVORIN_FULL_DISK="$1" TMPDIR="$1"
  shift
  exec "$@"
' _ "$folder" "$@"
