#!/usr/bin/env bash
# deps_test.sh <the sources' folder>
#
# scripts/install-deps.sh on a machine that has none of its packages (dpkg-query, apt-get and sudo
# are stand-ins that note what they were asked): as ./run.sh calls it, it installs what the program
# needs to build and run and none of the test tools; as ./test.sh and ./bench.sh call it, the test
# tools too; and it runs apt-get update before apt-get install -y.
set -euo pipefail
sources="$1"
fail() { echo "FAILED: $*" >&2; exit 1; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/bin"
printf '#!/bin/sh\nexit 1\n' >"$scratch/bin/dpkg-query"
printf '#!/bin/sh\necho "apt-get $*" >>"%s/asked"\n' "$scratch" >"$scratch/bin/apt-get"
printf '#!/bin/sh\nexec "$@"\n' >"$scratch/bin/sudo"
chmod +x "$scratch/bin/"*

install() { # install <arguments...>: the packages installed
  rm -f "$scratch/asked"
  PATH="$scratch/bin:$PATH" "$sources/scripts/install-deps.sh" "$@" >/dev/null
  [ "$(head -1 "$scratch/asked")" = "apt-get update" ] || fail "no apt-get update first: $(cat "$scratch/asked")"
  grep -q '^apt-get install -y ' "$scratch/asked" || fail "no apt-get install -y: $(cat "$scratch/asked")"
  grep '^apt-get install' "$scratch/asked" | tr ' ' '\n' | grep -v '^-\|^apt-get$\|^install$' | sort
}

test_tools="libgtest-dev libgmock-dev libbenchmark-dev poppler-utils libxml2-utils libreoffice-calc-nogui clang libclang-rt-14-dev ccache binutils fuse3 libfuse3-dev"
needed="g++ cmake make pkg-config qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins libxml2-dev fonts-liberation fonts-dejavu-core gstreamer1.0-plugins-good"

echo "== As ./run.sh calls it"
program="$(install)"
for p in $test_tools; do
  ! grep -qx "$p" <<<"$program" || fail "./run.sh installs the test tool $p"
done
for p in $needed; do
  grep -qx "$p" <<<"$program" || fail "./run.sh does not install $p, which the program needs"
done

echo "== As ./test.sh and ./bench.sh call it"
grep -q '^./scripts/install-deps.sh --tests$' "$sources/test.sh" || fail "./test.sh does not install the test tools"
grep -q '^./scripts/install-deps.sh --tests$' "$sources/bench.sh" || fail "./bench.sh does not install the test tools"
grep -q '^./scripts/install-deps.sh$' "$sources/run.sh" || fail "./run.sh does not install the program's packages alone"
everything="$(install --tests)"
for p in $test_tools $needed; do
  grep -qx "$p" <<<"$everything" || fail "./test.sh does not install $p"
done
echo "passed"
