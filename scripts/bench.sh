#!/usr/bin/env bash
# Runs every benchmark under BUILD_DIR/bench pinned to one core (the last of the CPU set,
# or QUORVANE_BENCH_CPU), each writing its results as JSON, then prints the summary table
# and writes it to BUILD_DIR/bench-summary.md. Fails when a benchmark failed to run, not
# when a goal is missed. Further arguments go to every benchmark (--benchmark_filter=...).
set -uo pipefail
BUILD_DIR=${1:-build}
shift || true
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cpu=${QUORVANE_BENCH_CPU:-$(python3 -c 'import os; print(max(os.sched_getaffinity(0)))')}
out=$BUILD_DIR/bench-results
rm -rf "$out"
mkdir -p "$out"
failed=()
for b in "$BUILD_DIR"/bench/bench_*; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "== $name (cpu $cpu)"
  if ! taskset -c "$cpu" "$b" --benchmark_out="$out/$name.json" --benchmark_out_format=json "$@"; then
    failed+=("$name")
  fi
done
python3 "$ROOT/scripts/bench-summary.py" "$out" "$ROOT/bench/goals.txt" \
  "$BUILD_DIR/bench-summary.md" "${failed[@]}"
