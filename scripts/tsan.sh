#!/usr/bin/env bash
# Builds a test binary under the thread sanitizer, in a build folder of its own, and runs
# the tests the filter names. Exits non-zero when a test fails or the sanitizer reports
# a race (halt_on_error).
#   usage: scripts/tsan.sh <test target> <gtest filter>
#          scripts/tsan.sh playout_tests 'ScriptedPlaylist*'
#   TSAN_BUILD  build folder (default build-tsan)
#   JOBS        parallel build jobs (default nproc)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${TSAN_BUILD:-$ROOT/build-tsan}
JOBS=${JOBS:-$(nproc)}
TARGET=${1:?test target}
FILTER=${2:-*}

if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_TSAN=ON
fi
cmake --build "$BUILD" -j "$JOBS" --target "$TARGET"
binary=$(find "$BUILD/tests" -type f -name "$TARGET" -perm -u+x | head -1)
[ -n "$binary" ] || { echo "no test binary $TARGET" >&2; exit 2; }
# The fixtures make their files with ffmpeg after the engine's threads are up.
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:die_after_fork=0}
cd "$ROOT"
exec "$binary" --gtest_filter="$FILTER"
