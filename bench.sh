#!/usr/bin/env bash
# ./bench.sh: builds the benchmarks of bench/ in Release (build-bench/), runs every bench_* program found
# there and prints one table: each case at its base size and at four times the records, its time,
# the plain read of the same file (for a confirmed save, one write and fsync of the same bytes in
# its folder), their ratio, the case's growth, its growth over the growth of the archive's bare
# block read, and whether it meets its targets (see scripts/bench-table.py). Exits with 2 when a
# case misses a target.
# Every program is run once per pass, and the passes follow each other: the runs of one case lie a
# whole pass apart, so that a slower stretch of a shared machine, which lasts seconds to a minute,
# falls on one run of a case and not on all of them; the table works out each ratio and growth
# within a pass, where the times it divides were taken seconds apart.
#   BENCH_REPETITIONS  passes, hence runs of each case; the table takes the median (5 by default)
#   BENCH_FILTER       a regular expression of the cases to run (all by default)
case "${1:-}" in -h | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh --tests
dir=build-bench
./scripts/build.sh Release "$dir" -DBUILD_TESTING=OFF -DTAVORIN_BENCHMARKS=ON

repetitions="${BENCH_REPETITIONS:-5}"
filter="${BENCH_FILTER:-.}"
results="$dir/bench-results"
rm -rf "$results"
mkdir -p "$results"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

programs=()
for program in "$dir"/bin/bench_*; do
  if [ -x "$program" ]; then programs+=("$program"); fi
done
if [ "${#programs[@]}" -eq 0 ]; then
  echo "No benchmark program in $dir/bin" >&2
  exit 1
fi

for pass in $(seq 1 "$repetitions"); do
  for program in "${programs[@]}"; do
    name="$(basename "$program")"
    echo "Pass $pass of $repetitions: $name..." >&2
    "$program" --benchmark_filter="$filter" --benchmark_format=console \
      --benchmark_out="$results/$name.$pass.json" --benchmark_out_format=json >"$results/$name.$pass.log" 2>&1 || {
      echo "$name failed:" >&2
      tail -n 20 "$results/$name.$pass.log" >&2
      exit 1
    }
  done
done

python3 scripts/bench-table.py "$results"/*.json
