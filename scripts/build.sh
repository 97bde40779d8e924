#!/usr/bin/env bash
# Configures (once) and builds: build.sh <build type> <build folder>
set -euo pipefail
cd "$(dirname "$0")/.."
type="${1:-Release}"
dir="${2:-build}"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type"
fi
cmake --build "$dir" -j "$(nproc)"
