#!/usr/bin/env bash
# Starts and stops the servers the integration tests talk to, on loopback and in a
# temporary folder. `servers.sh start ENVFILE` writes the variables the tests read
# (one NAME=value a line) to ENVFILE; `servers.sh stop ENVFILE` stops what it started.
set -uo pipefail
cmd=${1:-}
envfile=${2:-/dev/null}
HERE=$(cd "$(dirname "$0")/../tests/fixtures" && pwd)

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
    ;;
  *)
    echo "usage: servers.sh start|stop ENVFILE" >&2
    exit 2
    ;;
esac
