#!/usr/bin/env bash
# Runs every test through ctest (or those that further ctest arguments, such as -R NAME,
# choose), with the servers and devices the integration tests
# need started on loopback by tests/fixtures and stopped afterwards.
set -euo pipefail
BUILD_DIR=${1:-build}
ROOT=$(cd "$(dirname "$0")/.." && pwd)

FIXTURE_ENV=$(mktemp)
# The servers' state (sockets, pid files) in a folder of this run's own, so that runs
# side by side (other worktrees, CI jobs) neither stop nor replace each other's servers.
OWN_STATE=""
if [ -z "${QUORVANE_FIXTURE_STATE:-}" ]; then
  OWN_STATE=$(mktemp -d)
  export QUORVANE_FIXTURE_STATE=$OWN_STATE
fi
cleanup() {
  bash "$ROOT/tests/fixtures/servers.sh" stop "$FIXTURE_ENV" || true
  rm -f "$FIXTURE_ENV"
  [ -z "$OWN_STATE" ] || rm -rf "$OWN_STATE"
}
trap cleanup EXIT
bash "$ROOT/tests/fixtures/servers.sh" start "$FIXTURE_ENV"
set -a
# shellcheck disable=SC1090
. "$FIXTURE_ENV"
set +a

# A fresh build has no record of how long each test takes, and ctest would start the
# long ones wherever they fall in the list: on two cores one can then run on alone at
# the end. tests/ctest-costs.txt names the tests that take seconds (mostly waiting on
# servers and devices), so that they start first; ctest keeps its own record after that.
costs="$BUILD_DIR/Testing/Temporary/CTestCostData.txt"
if [ ! -s "$costs" ]; then
  mkdir -p "$(dirname "$costs")"
  cp "$ROOT/tests/ctest-costs.txt" "$costs"
fi

# The stress tests (label "stress") run only when asked for: -L stress.
exclude=(-LE stress)
for arg in "${@:2}"; do [ "$arg" = "-L" ] && exclude=(); done
# Many tests spend their time waiting on servers, devices and clocks: on a small machine
# four run at once (on two cores that halves the run), on a larger one a test a core.
# QUORVANE_TEST_JOBS sets another number.
jobs=${QUORVANE_TEST_JOBS:-$(nproc)}
[ -n "${QUORVANE_TEST_JOBS:-}" ] || [ "$jobs" -ge 4 ] || jobs=4
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$jobs" --timeout 300 "${exclude[@]}" "${@:2}"
