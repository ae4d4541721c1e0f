#!/usr/bin/env bash
# Starts the program with a run mode that no module offers and without one: each time it
# must end with a non-zero status and say which mode is not available.
set -u
program=$1
root=$2
rm -rf "$root"
fail=0
check() {
  local mode=$1
  shift
  out=$("$program" -rootfolder "$root" "$@" 2>&1)
  rc=$?
  if [ $rc -eq 0 ]; then
    echo "quorvane $* ended with status 0"
    fail=1
  fi
  if ! grep -qF "Mode \"$mode\" is not available" <<<"$out"; then
    echo "quorvane $* said: $out"
    fail=1
  fi
}
check nosuchmode -mode nosuchmode
check "" 
[ -d "$root/config" ] || { echo "no config folder under the root folder"; fail=1; }
exit $fail
