#!/usr/bin/env bash
# Installs what is missing, builds Tavorin and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh Release build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Tavorin ha bisogno di un desktop grafico: nessun display disponibile (DISPLAY non impostato)." >&2
  exit 1
fi
cd build/bin
exec ./tavorin
