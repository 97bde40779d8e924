#!/usr/bin/env bash
# run_test.sh <cmake> <the sources' folder>
#
# ./run.sh on a first start. With no display it stops within seconds, before installing packages or
# building anything, and tells the user what to do. With one (X11, Wayland, or a Qt platform the
# user chose) it builds the build folder without the tests, benchmarks and fuzz targets; ./test.sh,
# which builds the same folder afterwards, gets every test back, and ./run.sh after it drops them
# again. The steps around the build (packages, install, the program) are stand-ins here; the
# configure is the real one, and the targets it makes are read back from it.
set -euo pipefail
cmake="$1" sources="$2"
fail() { echo "FAILED: $*" >&2; exit 1; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# A checkout whose steps only note that they ran, and a program that ends with its own code.
checkout="$scratch/checkout" home="$scratch/home" steps="$scratch/steps"
mkdir -p "$checkout/scripts" "$home"
cp "$sources/run.sh" "$checkout/"
for step in install-deps.sh build.sh install.sh; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$step" "$steps" >"$checkout/scripts/$step"
  chmod +x "$checkout/scripts/$step"
done
printf '#!/bin/sh\nexit 7\n' >"$home/tavorin"
chmod +x "$home/tavorin"

run() { # run <environment...>: ./run.sh with only the display variables given
  rm -f "$steps"
  set +e
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM TAVORIN_HOME="$home" "$@" \
    timeout 20 "$checkout/run.sh" >"$scratch/out" 2>&1
  status=$?
  set -e
}

echo "== No display"
start=$SECONDS
run
[ "$status" -eq 2 ] || fail "ended with $status, not 2: $(cat "$scratch/out")"
[ $((SECONDS - start)) -le 5 ] || fail "took $((SECONDS - start)) s to find no display"
[ ! -e "$steps" ] || fail "went on without a display: $(cat "$steps")"
grep -q "nessun display" "$scratch/out" || fail "did not say why: $(cat "$scratch/out")"
grep -q "ssh -X" "$scratch/out" && grep -q "QT_QPA_PLATFORM" "$scratch/out" ||
  fail "did not say what to do: $(cat "$scratch/out")"

for display in DISPLAY=:0 WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=xcb; do
  echo "== With $display"
  run "$display"
  [ "$status" -eq 7 ] || fail "with $display the program's own code did not come back: $status $(cat "$scratch/out")"
  expected="install-deps.sh 
build.sh Release build -DBUILD_TESTING=OFF
install.sh build $home"
  [ "$(cat "$steps")" = "$expected" ] || fail "with $display the steps were: $(cat "$steps")"
done

echo "== The build folder ./run.sh and ./test.sh share"
# The real scripts/build.sh on the real sources; cmake builds nothing, it lists what "all" would build.
mkdir -p "$scratch/bin"
cat >"$scratch/bin/cmake" <<WRAP
#!/bin/sh
if [ "\$1" = "--build" ]; then
  exec "$cmake" --build "\$2" --target help >"$scratch/targets"
fi
exec "$cmake" "\$@"
WRAP
chmod +x "$scratch/bin/cmake"
build="$scratch/build"
built_targets() { # built_targets <build.sh options...>: the configure, then its test-like targets
  PATH="$scratch/bin:$PATH" "$sources/scripts/build.sh" Release "$build" "$@" >"$scratch/configure.log" 2>&1 ||
    { cat "$scratch/configure.log"; fail "the configure failed"; }
  grep -Eo '(test|bench|fuzz)_[A-Za-z0-9_]+' "$scratch/targets" | sort -u || true
}
first="$(built_targets -DBUILD_TESTING=OFF)"
[ -z "$first" ] || fail "the first ./run.sh builds: $first"
then_tests="$(built_targets -DBUILD_TESTING=ON)"
grep -qx test_ui_invoice <<<"$then_tests" && grep -qx test_core_common <<<"$then_tests" ||
  fail "./test.sh after ./run.sh lacks the tests: $then_tests"
again="$(built_targets -DBUILD_TESTING=OFF)"
[ -z "$again" ] || fail "./run.sh after ./test.sh builds: $again"
echo "passed"
