#!/usr/bin/env bash
# Configures and builds: build.sh <build type> <build folder> [extra cmake options...]
# A folder is configured once; options given on a later call are set on it again, so that ./run.sh
# (without the tests) and ./test.sh (with them) can take turns on the one build folder.
case "${1:-}" in -h | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
set -euo pipefail
cd "$(dirname "$0")/.."
type="${1:-Release}"
dir="${2:-build}"
shift 2 || shift $#
launcher=()
if command -v ccache >/dev/null 2>&1; then
  # Paths under the checkout are hashed relative to it, so two clones share one cache.
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" "${launcher[@]}" "$@"
elif [ "$#" -gt 0 ]; then
  cmake -S . -B "$dir" "$@"
fi
CCACHE_BASEDIR="$PWD" cmake --build "$dir" -j "$(nproc)"
