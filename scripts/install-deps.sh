#!/usr/bin/env bash
# Installs what Tavorin needs to build, test and run on Debian 12. A second run installs nothing.
set -euo pipefail

PACKAGES=(
  g++ cmake make pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev
  qt6-qpa-plugins libqt6opengl6-dev qt6-translations-l10n
  libgl-dev libxkbcommon-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libxml2-utils poppler-utils libreoffice-calc-nogui
  python3
  clang libclang-rt-14-dev libxml2-dev
  fonts-liberation fonts-dejavu-core
  gstreamer1.0-plugins-good gstreamer1.0-plugins-base
)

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
