#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang under the address and
# undefined-behaviour sanitizers, in a build folder of their own, and runs each for a
# bounded time on its seed inputs. New inputs go to a scratch folder, findings (crash-*,
# leak-*, timeout-*) to FUZZ_ARTIFACTS. Exits non-zero when a target finds a fault.
# Inputs reach 1 MB: playlists, scripts and feeds of outside origin are that large. The
# seeds in the repository are small; each is offered grown past 64 KB as well (its body
# after the target's selector bytes repeated), so that a short run reaches large inputs.
#   FUZZ_SECONDS  time per target (default 60; CI runs a few seconds each)
#   FUZZ_BUILD    build folder (default build-fuzz)
#   JOBS          parallel build jobs (default nproc)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
SECONDS_PER_TARGET=${FUZZ_SECONDS:-60}
BUILD=${FUZZ_BUILD:-$ROOT/build-fuzz}
JOBS=${JOBS:-$(nproc)}
ARTIFACTS=${FUZZ_ARTIFACTS:-$BUILD/findings}

if [ ! -f "$BUILD/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUORVANE_FUZZ=ON -DQUORVANE_TESTS=OFF
fi
cmake --build "$BUILD" -j "$JOBS" --target fuzz_targets

mkdir -p "$ARTIFACTS"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$ROOT/tests/fuzz/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The bytes at the front of a target's input that choose what the rest is.
selector_bytes() {
  case $1 in
    cartwall_files | playlist_files | remotes | stream_replies) echo 1 ;;
    scheduler_imports) echo 2 ;;
    *) echo 0 ;;
  esac
}
# Each seed of folder $2 grown into folder $3: its selector bytes, then its body doubled
# until the whole is past 64 KB.
grow_seeds() {
  local keep seed out body
  keep=$(selector_bytes "$1")
  mkdir -p "$3"
  for seed in "$2"/*; do
    [ -f "$seed" ] || continue
    out="$3/$(basename "$seed")"
    body="$out.body"
    tail -c +"$((keep + 1))" "$seed" >"$body"
    if [ -s "$body" ]; then
      while [ "$(stat -c %s "$body")" -le 65536 ]; do
        cat "$body" "$body" >"$body.twice"
        mv "$body.twice" "$body"
      done
      { head -c "$keep" "$seed"; cat "$body"; } >"$out"
    fi
    rm -f "$body"
  done
}
failed=()
for target in "$BUILD"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  name=${name#fuzz_}
  mkdir -p "$scratch/$name"
  seeds=("$ROOT/tests/fuzz/corpus/$name")
  grow_seeds "$name" "$ROOT/tests/fuzz/corpus/$name" "$scratch/$name-grown"
  seeds+=("$scratch/$name-grown")
  # The script front end also starts from the interpreter's own test scripts.
  [ "$name" = script_front_end ] && seeds+=("$ROOT/tests/platform/pascalscript/data/corpus")
  echo "== fuzz $name (${SECONDS_PER_TARGET}s)"
  if ! "$target" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=4096 \
      -max_len=1048576 -print_final_stats=1 -artifact_prefix="$ARTIFACTS/$name-" \
      "$scratch/$name" "${seeds[@]}" 2>"$scratch/$name.log"; then
    tail -n 60 "$scratch/$name.log"
    failed+=("$name")
  else
    grep -E "^stat::number_of_executed_units|^Done" "$scratch/$name.log" || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: faults found by ${failed[*]} (inputs in $ARTIFACTS)"
  exit 1
fi
echo "fuzz: every target ran clean"
