#!/usr/bin/env bash
# Runs every test through ctest (or those that further ctest arguments, such as -R NAME,
# choose), with the servers and devices the integration tests
# need started on loopback by tests/fixtures and stopped afterwards.
#
#   run-tests.sh [BUILD_DIR] [--repeat N] [ctest arguments]
#
# Once (the default, what `make test` runs): a test that fails is run again once. One that
# then passes is reported as FLAKY, loudly, and does not fail the run; the run fails only
# when a test fails twice.
# --repeat N: the whole choice N times over under a CPU load this script makes itself
# (stress-ng on every core it may use; `taskset -c 0,1` in front gives a two-core
# machine), without re-runs; then each test that failed in any round, with its count.
# The run fails when any test failed in any round.
set -euo pipefail
BUILD_DIR=build
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
  BUILD_DIR=$1
  shift
fi
ROOT=$(cd "$(dirname "$0")/.." && pwd)

repeat=0
ctest_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --repeat)
      [ $# -ge 2 ] && [[ "$2" =~ ^[1-9][0-9]*$ ]] || {
        echo "run-tests.sh: --repeat takes a number of rounds" >&2
        exit 2
      }
      repeat=$2
      shift 2
      ;;
    *)
      ctest_args+=("$1")
      shift
      ;;
  esac
done
if [ "$repeat" -gt 0 ] && ! command -v stress-ng >/dev/null; then
  echo "run-tests.sh: --repeat needs stress-ng (scripts/install-deps.sh installs it)" >&2
  exit 2
fi

FIXTURE_ENV=$(mktemp)
# The servers' state (sockets, pid files) in a folder of this run's own, so that runs
# side by side (other worktrees, CI jobs) neither stop nor replace each other's servers.
OWN_STATE=""
if [ -z "${QUORVANE_FIXTURE_STATE:-}" ]; then
  OWN_STATE=$(mktemp -d)
  export QUORVANE_FIXTURE_STATE=$OWN_STATE
fi
LOAD_PID=""
cleanup() {
  if [ -n "$LOAD_PID" ]; then
    kill "$LOAD_PID" 2>/dev/null || true
    wait "$LOAD_PID" 2>/dev/null || true
  fi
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
failed_log="$BUILD_DIR/Testing/Temporary/LastTestsFailed.log"

# The stress tests (label "stress") run only when asked for: -L stress.
exclude=(-LE stress)
for arg in "${ctest_args[@]}"; do [ "$arg" = "-L" ] && exclude=(); done
# Many tests spend their time waiting on servers, devices and clocks: on a small machine
# four run at once (on two cores that halves the run), on a larger one a test a core.
# QUORVANE_TEST_JOBS sets another number.
jobs=${QUORVANE_TEST_JOBS:-$(nproc)}
[ -n "${QUORVANE_TEST_JOBS:-}" ] || [ "$jobs" -ge 4 ] || jobs=4
run_ctest() {
  ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$jobs" --timeout 300 "$@"
}

# The names in ctest's list of the tests that failed last ("number:name" lines).
failed_names() {
  [ -s "$failed_log" ] && sed 's/^[0-9]*://' "$failed_log" || true
}

if [ "$repeat" -gt 0 ]; then
  # One CPU-bound worker per core this process may use, at the tests' own priority.
  stress-ng --cpu "$(nproc)" --quiet &
  LOAD_PID=$!
  logs="$BUILD_DIR/Testing/repeat"
  mkdir -p "$logs"
  declare -A counts=()
  for round in $(seq "$repeat"); do
    rm -f "$failed_log"
    status=0
    run_ctest "${exclude[@]}" "${ctest_args[@]}" >"$logs/round-$round.log" 2>&1 || status=$?
    summary=$(grep -E '^[0-9]+% tests passed' "$logs/round-$round.log" | tail -n 1 || true)
    echo "round $round of $repeat: ${summary:-ctest ended with status $status} (log: $logs/round-$round.log)"
    while IFS= read -r name; do
      [ -n "$name" ] || continue
      counts[$name]=$((${counts[$name]:-0} + 1))
      echo "  failed: $name"
    done < <(failed_names)
    if [ "$status" -ne 0 ] && [ ! -s "$failed_log" ]; then
      counts["(ctest itself, status $status)"]=$((${counts["(ctest itself, status $status)"]:-0} + 1))
    fi
  done
  echo
  if [ ${#counts[@]} -eq 0 ]; then
    echo "repeat: no test failed in $repeat rounds under load"
    exit 0
  fi
  echo "repeat: tests that failed in any of $repeat rounds under load (failed rounds, test):"
  for name in "${!counts[@]}"; do
    printf '%6s  %s\n' "${counts[$name]}/$repeat" "$name"
  done | sort -t/ -k1,1nr
  exit 1
fi

first_log=$(mktemp)
trap 'rm -f "$first_log"; cleanup' EXIT
rm -f "$failed_log"
status=0
run_ctest "${exclude[@]}" "${ctest_args[@]}" 2>&1 | tee "$first_log" || status=${PIPESTATUS[0]}
[ "$status" -ne 0 ] || exit 0
mapfile -t first_failed < <(failed_names)
if [ ${#first_failed[@]} -eq 0 ]; then
  exit "$status" # ctest failed without a test failing (no such test directory, ...)
fi

echo
echo "Running the ${#first_failed[@]} failed test(s) once more:"
status=0
run_ctest --rerun-failed || status=$?
mapfile -t still_failed < <([ "$status" -eq 0 ] || failed_names)

flaky=()
for name in "${first_failed[@]}"; do
  printf '%s\n' "${still_failed[@]}" | grep -qxF -- "$name" || flaky+=("$name")
done
if [ ${#flaky[@]} -gt 0 ]; then
  echo
  echo "################################################################################"
  echo "# FLAKY: ${#flaky[@]} test(s) failed and then passed when run again. A test that"
  echo "# fails now and then is a defect: make it wait for its condition with a bound."
  for name in "${flaky[@]}"; do
    echo "# FLAKY: $name"
  done
  echo "################################################################################"
fi

# ctest's closing lines, for both runs together: a test counts as failed only when it
# failed twice.
total=$(sed -nE 's/^[0-9]+% tests passed, [0-9]+ tests? failed out of ([0-9]+).*/\1/p' "$first_log" | tail -n 1)
total=${total:-${#first_failed[@]}}
failures=${#still_failed[@]}
percent=$(((total - failures) * 100 / total))
[ "$failures" -eq 0 ] || [ "$percent" -lt 100 ] || percent=99
echo
if [ "$failures" -gt 0 ]; then
  echo "The following tests FAILED twice:"
  printf '\t%s\n' "${still_failed[@]}"
fi
echo "$percent% tests passed, $failures tests failed out of $total"
[ "$failures" -eq 0 ]
