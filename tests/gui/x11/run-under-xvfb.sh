#!/usr/bin/env bash
# Runs a program on a display of its own: Xvfb with two screens and the openbox window
# manager, both stopped afterwards. Usage: run-under-xvfb.sh program [arguments...]
set -euo pipefail

display=""
for n in $(seq 90 190); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
    display=$n
    break
  fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }

Xvfb ":$display" -screen 0 1280x1024x24 -screen 1 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=""
cleanup() {
  [ -z "$wm" ] || kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT

export DISPLAY=":$display"
for _ in $(seq 1 100); do
  [ -e "/tmp/.X11-unix/X$display" ] && break
  sleep 0.05
done
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# The window manager has taken over once it owns the screen's selection.
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
  sleep 0.05
done
export QT_QPA_PLATFORM=xcb
"$@"
