#!/usr/bin/env bash
# Installs what is missing, builds Tavorin, installs it into its own folder (TAVORIN_HOME, by default
# ~/Tavorin) and starts it there. The program keeps its data beside its executable, so that folder,
# never the build folder, holds the shop's work; an install there replaces the program and leaves
# the user's files as they are. A shop's files left beside the program of an earlier build
# (build/bin) are moved there first (scripts/install.sh), or, when both folders hold a shop's files,
# nothing is installed or started and the user is told what to do.
set -euo pipefail
home="$(realpath -m "${TAVORIN_HOME:-$HOME/Tavorin}")"
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh Release build
./scripts/install.sh build "$home"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Tavorin ha bisogno di un desktop grafico: nessun display disponibile (DISPLAY non impostato)." >&2
  exit 1
fi
cd "$home"
exec ./tavorin
