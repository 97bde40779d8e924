#!/usr/bin/env bash
# Installs what is missing, builds Tavorin with its tests and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh Release build
cd build
ctest --output-on-failure -j "$(nproc)" --timeout 300
