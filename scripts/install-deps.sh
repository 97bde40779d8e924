#!/usr/bin/env bash
# Installs what is missing on Debian 12. A second run installs nothing.
#   install-deps.sh          what the program needs to build and run (./run.sh): the compiler and
#                            build tools, Qt, libxml2, the fonts and the alert sound's players
#   install-deps.sh --tests  that, and what the tests, the sanitizer build, the fuzz targets and the
#                            benchmarks need (./test.sh, ./bench.sh)
case "${1:-}" in -h | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
set -euo pipefail

PROGRAM=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev
  qt6-qpa-plugins libqt6opengl6-dev qt6-translations-l10n
  libgl-dev libxkbcommon-dev
  libxml2-dev
  fonts-liberation fonts-dejavu-core
  gstreamer1.0-plugins-good gstreamer1.0-plugins-base
)
TESTS=(
  ccache python3 binutils
  libgtest-dev libgmock-dev libbenchmark-dev
  libxml2-utils poppler-utils libreoffice-calc-nogui
  clang libclang-rt-14-dev
  fuse3 libfuse3-dev
)

case "${1:-}" in
  "") PACKAGES=("${PROGRAM[@]}") ;;
  --tests) PACKAGES=("${PROGRAM[@]}" "${TESTS[@]}") ;;
  *) echo "Uso: $0 [--tests]" >&2; exit 1 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Installo i pacchetti mancanti: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
