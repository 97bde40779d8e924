#!/usr/bin/env bash
# ./run.sh: installs what is missing, builds Tavorin, installs it into its own folder (TAVORIN_HOME, by default
# ~/Tavorin) and starts it there. The program keeps its data beside its executable, so that folder,
# never the build folder, holds the shop's work; an install there replaces the program and leaves
# the user's files as they are. A shop's files left beside the program of an earlier build
# (build/bin) are moved there first (scripts/install.sh), or, when both folders hold a shop's files,
# nothing is installed or started and the user is told what to do.
#
# Only the program and what ships beside it are built: the tests, benchmarks and fuzz targets are
# for ./test.sh and ./bench.sh. The display is looked for first, so that a machine that cannot show
# the program is told so in a second, not after the packages and a build of minutes.
#
# Exit codes: 2 no display; 3 the shop's files are in two folders (scripts/install.sh); 1 (or the
# failing tool's own code) when installing the packages, building or installing failed; otherwise
# the program's own.
case "${1:-}" in -h | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
set -euo pipefail
home="$(realpath -m "${TAVORIN_HOME:-$HOME/Tavorin}")"
cd "$(dirname "$0")"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'MSG'
Tavorin ha bisogno di un desktop grafico: nessun display disponibile (né DISPLAY né WAYLAND_DISPLAY
sono impostati). Non è stato installato né compilato nulla.
Eseguire ./run.sh da un terminale aperto nel desktop grafico (X11 o Wayland), oppure, da un
collegamento remoto, con l'inoltro di X attivo (ssh -X). Per scegliere da sé la piattaforma grafica
di Qt, impostare QT_QPA_PLATFORM (per esempio QT_QPA_PLATFORM=xcb ./run.sh).
MSG
  exit 2
fi
./scripts/install-deps.sh
# The build folder is shared with ./test.sh, which turns the tests back on when it builds there.
./scripts/build.sh Release build -DBUILD_TESTING=OFF
./scripts/install.sh build "$home"
cd "$home"
exec ./tavorin
