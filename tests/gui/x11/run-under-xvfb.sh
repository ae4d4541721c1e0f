#!/usr/bin/env bash
# Runs a program on a display of its own: Xvfb with two screens and the openbox window
# manager, both stopped afterwards. Usage: run-under-xvfb.sh program [arguments...]
set -euo pipefail

# Xvfb picks a free display itself and writes its number (-displayfd), so that runs
# started at the same moment never share one. On a loaded machine it may take its time,
# or lose a race for a display and end: it is waited for (bounded) and started again.
# -noreset: an X server resets when its last client leaves, and a client connecting
# during that reset is turned away. The probe below connects and leaves before the
# window manager holds its connection, which made the window manager's start fail now
# and then on a loaded machine.
numberfile=$(mktemp)
wmlog=$(mktemp)
xvfb=""
wm=""
cleanup() {
  [ -z "$wm" ] || kill "$wm" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -f "$numberfile" "$wmlog"
}
trap cleanup EXIT

display=""
for _attempt in 1 2 3; do
  : >"$numberfile"
  Xvfb -displayfd 9 -noreset -screen 0 1280x1024x24 -screen 1 1024x768x24 -nolisten tcp 9>"$numberfile" >/dev/null 2>&1 &
  xvfb=$!
  deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    display=$(tr -dc '0-9' <"$numberfile")
    [ -n "$display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$display" ] && break
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
done
[ -n "$display" ] || { echo "Xvfb did not start (three tries of up to 30 s)" >&2; exit 1; }

export DISPLAY=":$display"
openbox --sm-disable >"$wmlog" 2>&1 &
wm=$!
# The window manager has taken over once it has set up the screen: it names itself
# (_NET_SUPPORTING_WM_CHECK) early in its start, but loads its theme and sets the work
# area (_NET_WORKAREA) only before it starts handling windows. A loaded machine may take
# its time over that; a window shown before then waits for it.
managed=""
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$wm" 2>/dev/null; do
  root=$(xprop -root _NET_SUPPORTING_WM_CHECK _NET_WORKAREA 2>/dev/null || true)
  if grep -q "_NET_SUPPORTING_WM_CHECK.*window" <<<"$root" \
    && grep -q "_NET_WORKAREA(CARDINAL)" <<<"$root"; then
    managed=1
    break
  fi
  sleep 0.05
done
if [ -z "$managed" ]; then
  echo "the window manager (openbox) did not take over the display $DISPLAY; it said:" >&2
  cat "$wmlog" >&2
  exit 1
fi
export QT_QPA_PLATFORM=xcb
"$@"
