#!/usr/bin/env bash
# What a cold build costs, and how well ccache serves a second clone of the same commit.
#
#   scripts/build-cost.sh [commit]      (default HEAD; JOBS=n sets the parallel jobs)
#   scripts/build-cost.sh [commit] --touch <file>...
#
# Clones the commit twice into a temporary folder and builds each clone as .ci/run builds
# it (CI=true, `make build`), both with one fresh, private ccache and none of the user's
# ccache settings. Prints the CPU seconds (user + system, the compiler's children
# included) of the first, cold build per thousand lines of source, the ten translation
# units that took longest, and the ccache hit rate of the second build, which runs in
# another folder.
#
# With --touch, only the objects of one clone are compiled (no cache, nothing linked, so
# it needs about a tenth of the disk of a full build) and, for each file given (a path
# below the source root), it prints the units a change of that file makes ninja redo and
# their share of the compile time (scripts/touch-cost.py). KEEP_LOG=<file> keeps that
# build's ninja log, whose times touch-cost.py --times can weigh another build with.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
REV=HEAD
if [[ $# -gt 0 && $1 != --touch ]]; then
  REV=$1
  shift
fi
TOUCHED=()
if [[ $# -gt 0 ]]; then
  [[ $1 == --touch && $# -gt 1 ]] || {
    echo "usage: scripts/build-cost.sh [commit] [--touch <file>...]" >&2
    exit 2
  }
  shift
  TOUCHED=("$@")
fi
COMMIT=$(git -C "$ROOT" rev-parse "$REV")
JOBS=${JOBS:-3}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

export CCACHE_DIR=$WORK/ccache
export CCACHE_CONFIGPATH=$WORK/ccache.conf
: >"$CCACHE_CONFIGPATH"
mkdir -p "$CCACHE_DIR"
ccache --max-size=5G >/dev/null

clone() {
  git clone -q --no-local "$ROOT" "$WORK/$1"
  git -C "$WORK/$1" checkout -q "$COMMIT"
}

# build <folder> <file for the CPU seconds>
build() {
  (cd "$WORK/$1" && CI=true /usr/bin/time -f '%U %S' -o "$2" \
    make build JOBS="$JOBS" >"$WORK/$1.log" 2>&1) || {
    tail -n 40 "$WORK/$1.log"
    echo "build-cost: the build in $1 failed" >&2
    exit 1
  }
}

clone first
if [[ ${#TOUCHED[@]} -gt 0 ]]; then
  (cd "$WORK/first" && CI=true make configure >"$WORK/first.log" 2>&1) || {
    tail -n 40 "$WORK/first.log"
    echo "build-cost: the configuration of first failed" >&2
    exit 1
  }
  mapfile -t objects < <(ninja -C "$WORK/first/build" -t targets all | sed -n 's/^\(.*\.o\): .*/\1/p')
  (cd "$WORK/first" && CCACHE_DISABLE=1 /usr/bin/time -f '%U %S' -o "$WORK/first.time" \
    ninja -C build -j "$JOBS" "${objects[@]}" >>"$WORK/first.log" 2>&1) || {
    tail -n 40 "$WORK/first.log"
    echo "build-cost: the compile in first failed" >&2
    exit 1
  }
  read -r user sys <"$WORK/first.time"
  if [[ -n ${KEEP_LOG:-} ]]; then
    cp "$WORK/first/build/.ninja_log" "$KEEP_LOG"
  fi
  echo "commit:               $COMMIT"
  awk -v u="$user" -v s="$sys" -v n="${#objects[@]}" 'BEGIN {
    printf "compile CPU:          %.0f s (user %.0f s, system %.0f s), %d units\n", u + s, u, s, n
  }'
  echo "what a change of each file redoes (units, compile seconds):"
  for file in "${TOUCHED[@]}"; do
    (cd "$WORK/first" && python3 "$ROOT/scripts/touch-cost.py" build "$file")
  done
  exit 0
fi
lines=$(cd "$WORK/first" && git ls-files -- 'src/*' 'tests/*' 'bench/*' 'lumetra/*' |
  grep -E '\.(c|cpp|h)$' | xargs cat | wc -l)
ccache -z >/dev/null
build first "$WORK/first.time"
read -r user sys <"$WORK/first.time"

clone second
ccache -z >/dev/null
build second "$WORK/second.time"
stats=$(ccache --print-stats)
hits=$(awk '$1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { s += $2 } END { print s + 0 }' <<<"$stats")
misses=$(awk '$1 == "cache_miss" { print $2 }' <<<"$stats")

echo "commit:               $COMMIT"
echo "lines of source:      $lines"
awk -v u="$user" -v s="$sys" -v l="$lines" 'BEGIN {
  printf "cold build CPU:       %.0f s (user %.0f s, system %.0f s)\n", u + s, u, s
  printf "CPU s per 1000 lines: %.1f\n", (u + s) * 1000 / l
}'
awk -v h="$hits" -v m="$misses" 'BEGIN {
  t = h + m
  printf "second clone ccache:  %d hits, %d misses, %.1f %% hits\n", h, m, t ? 100 * h / t : 0
}'
echo "ten slowest translation units of the cold build (seconds, from the ninja log):"
# .ninja_log: start end mtime output hash (milliseconds)
awk -F'\t' 'NR > 1 && $4 ~ /\.o$/ { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' \
  "$WORK/first/build/.ninja_log" | sort -rn | head -n 10
