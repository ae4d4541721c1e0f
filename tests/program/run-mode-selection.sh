#!/usr/bin/env bash
# Starts the program as a process: "--help" prints the usage with every run mode and ends
# with status 0; a run mode that no module offers ends with status 2 and says so; the
# playout window (named or chosen by default), the configuration window, the file tagger,
# the voice-track recorder and the database program without a display say so in one line
# and end with status 1.
set -u
program=$1
root=$2
rm -rf "$root"
fail=0
# check <expected status> <expected text> <arguments...>
check() {
  local status=$1 text=$2
  shift 2
  out=$("$program" "$@" 2>&1)
  rc=$?
  if [ $rc -ne "$status" ]; then
    echo "quorvane $* ended with status $rc, not $status: $out"
    fail=1
  fi
  if ! grep -qF -- "$text" <<<"$out"; then
    echo "quorvane $* did not say '$text': $out"
    fail=1
  fi
}
check 0 "Usage: quorvane [options] [files to open]" --help
for word in -rootfolder -mode -instancename -icontext -sleep; do
  check 0 "  $word " --help
done
check 0 "(default)" --help
check 2 "Mode \"nosuchmode\" is not available" -rootfolder "$root" -mode nosuchmode
for mode in "" playout designer config tag vt db; do
  args=(-rootfolder "$root")
  [ -z "$mode" ] || args+=(-mode "$mode")
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "${args[@]}" 2>&1)
  rc=$?
  if [ $rc -ne 1 ] || [ "$(wc -l <<<"$out")" -ne 1 ] || ! grep -q "no display.*xvfb-run" <<<"$out"; then
    echo "quorvane ${args[*]} without a display ended with $rc and said: $out"
    fail=1
  fi
done
[ -d "$root/config" ] || { echo "no config folder under the root folder"; fail=1; }
exit $fail
