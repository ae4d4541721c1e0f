#!/usr/bin/env bash
# Starts and stops the servers the integration tests talk to, on loopback and in a
# temporary folder. `servers.sh start ENVFILE` writes the variables the tests read
# (one NAME=value a line) to ENVFILE; `servers.sh stop ENVFILE` stops what it started.
set -uo pipefail
cmd=${1:-}
envfile=${2:-/dev/null}
HERE=$(cd "$(dirname "$0")/../tests/fixtures" && pwd)
# The servers' state (sockets, pid files) beside the variables' file, so that two people
# or worktrees with files of their own neither stop nor replace each other's servers.
if [ -z "${QUORVANE_FIXTURE_STATE:-}" ] && [ "$envfile" != /dev/null ]; then
  export QUORVANE_FIXTURE_STATE="$(cd "$(dirname "$envfile")" && pwd)/.$(basename "$envfile").state"
fi

case "$cmd" in
  start)
    : > "$envfile"
    for f in "$HERE"/server-*.sh; do
      [ -e "$f" ] || continue
      bash "$f" start "$envfile" || echo "fixture $(basename "$f") did not start" >&2
    done
    ;;
  stop)
    for f in "$HERE"/server-*.sh; do
      [ -e "$f" ] || continue
      bash "$f" stop "$envfile" || true
    done
    [ -n "${QUORVANE_FIXTURE_STATE:-}" ] && rmdir "$QUORVANE_FIXTURE_STATE" 2>/dev/null
    true
    ;;
  *)
    echo "usage: servers.sh start|stop ENVFILE" >&2
    exit 2
    ;;
esac
