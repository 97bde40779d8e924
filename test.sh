#!/usr/bin/env bash
# ./test.sh: installs what is missing, checks the include floors of src/ (scripts/check-includes.py), that
# no colour or font stands outside the theme (scripts/check-colours.py, check-fonts.py) and that no
# file call goes round the file seam (scripts/check-file-calls.py), that no handler goes round the
# door of commands (scripts/check-handlers.py), and runs
# every test three ways, stopping at the first failure:
#   1. the normal build (build/) and its whole suite;
#   2. the same suite built with clang under AddressSanitizer and UndefinedBehaviorSanitizer
#      (build-sanitize/); any sanitizer report fails its test;
#   3. each fuzz target of fuzz/ for TAVORIN_FUZZ_SECONDS seconds (10 by default). A finding fails
#      the run; its input is left in build-sanitize/fuzz/findings/.
# Both builds fail on any compiler warning (TAVORIN_WARNINGS_AS_ERRORS).
case "${1:-}" in -h | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh --tests
jobs="$(nproc)"
fuzz_seconds="${TAVORIN_FUZZ_SECONDS:-10}"
times=()

stage() { printf '\n==== %s\n' "$1"; stage_start=$SECONDS; }
stage_done() { times+=("$(printf '%-28s %4d s' "$1" $((SECONDS - stage_start)))"); }

stage "Include floors"
./scripts/check-includes.py
./scripts/check-colours.py
./scripts/check-fonts.py
./scripts/check-file-calls.py
./scripts/check-handlers.py
stage_done "include floors"

stage "Build and tests"
# ./run.sh builds the same folder without the tests.
./scripts/build.sh Release build -DBUILD_TESTING=ON -DTAVORIN_WARNINGS_AS_ERRORS=ON
(cd build && ctest --output-on-failure -j "$jobs" --timeout 300)
stage_done "build and tests"

stage "Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# -O1 with line tables: reports name the line, and the build stays quick.
CC=clang CXX=clang++ ./scripts/build.sh RelWithDebInfo build-sanitize -DTAVORIN_SANITIZE=ON -DTAVORIN_WARNINGS_AS_ERRORS=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Leaks of Qt and of the system's libraries only; never our own code (see the file).
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
# clang 14's LeakSanitizer misreads the thread-local block of a library the program loads later on
# (libjpeg, which Qt's JPEG plugin brings when a printed page holds a picture): at exit its tracer
# reads a range that is not there and crashes after the test passed ("DTLS 9 at 0x7fa8-0x8000090aa",
# "Tracer caught signal 11"). Loaded at the start, the library's block is part of the static one,
# which the sanitizer reads right.
# awk reads the whole list: one that stopped at the first match could leave ldconfig writing into
# a closed pipe, and its SIGPIPE, under pipefail, would end this script.
sanitizer_preload="$(PATH="$PATH:/usr/sbin:/sbin" ldconfig -p | awk '$1 == "libjpeg.so.62" && /x86-64/ && !found { print $NF; found = 1 }')"
# LeakSanitizer's own tracer can crash at the exit of a test that passed, on a loaded machine
# ("Tracer caught signal 11": the checker fell over, it found nothing). Where every failure is such a
# crash (scripts/tracer-crashes.py), those tests run again one at a time on the quiet machine; any
# other failure, a leak or any finding, fails the run at once.
if ! (cd build-sanitize && LD_PRELOAD="$sanitizer_preload" ctest --output-on-failure -j "$jobs" --timeout 900); then
  ./scripts/tracer-crashes.py build-sanitize
  (cd build-sanitize && LD_PRELOAD="$sanitizer_preload" ctest --output-on-failure --rerun-failed --timeout 900 \
     --repeat until-pass:3)
fi
stage_done "sanitizer build and tests"

stage "Fuzzing, ${fuzz_seconds} s each target"
fuzz_dir="$PWD/build-sanitize/fuzz"
mkdir -p "$fuzz_dir/findings" "$fuzz_dir/logs"
run_target() {
  # Learned inputs go to the build folder's corpus; the committed seeds are only read.
  local name="$1"
  mkdir -p "$fuzz_dir/corpus/$name"
  if "$fuzz_dir/fuzz_$name" -max_total_time="$fuzz_seconds" -timeout=30 -rss_limit_mb=4096 \
       -artifact_prefix="$fuzz_dir/findings/$name-" "$fuzz_dir/corpus/$name" "fuzz/corpus/$name" \
       >"$fuzz_dir/logs/$name.log" 2>&1; then
    echo "fuzz_$name: $(grep -Eo '#[0-9]+' "$fuzz_dir/logs/$name.log" | tail -1 | tr -d '#') runs, no finding"
  else
    echo "fuzz_$name: FINDING (log: $fuzz_dir/logs/$name.log)"
    tail -n 40 "$fuzz_dir/logs/$name.log"
    return 1
  fi
}
export -f run_target
export fuzz_dir fuzz_seconds
# The targets write their scratch files many times a second: in memory where the machine has it.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
fuzz_status=0
grep -v '^$' "$fuzz_dir/targets.txt" | xargs -P "$jobs" -I{} bash -c 'run_target {}' || fuzz_status=1
if [ "$fuzz_status" -ne 0 ]; then
  echo "Fuzzing found a fault; the inputs are in $fuzz_dir/findings/"
  ls -l "$fuzz_dir/findings/"
  exit 1
fi
stage_done "fuzzing"

printf '\n==== Times\n'
printf '%s\n' "${times[@]}"
