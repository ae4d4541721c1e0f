#!/usr/bin/env bash
# Runs a journey in a session bus of its own, on a display of its own (run-under-xvfb.sh).
# The accessibility bus that the session starts puts its socket in XDG_RUNTIME_DIR (in
# ~/.cache without one): each run gets a private folder for it, or journeys that run side
# by side share one socket path and a program may join another journey's bus.
# Usage: run-in-own-session.sh program [arguments...]
set -euo pipefail
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
dbus-run-session -- bash "$here/../gui/x11/run-under-xvfb.sh" "$@"
