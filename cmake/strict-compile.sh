#!/usr/bin/env bash
# Compiler launcher for QUORVANE_WERROR: runs the compile command given (ccache and the
# compiler), passes its messages on and fails it when the compiler warned. Used in place
# of -Werror, which would change the flags ccache hashes.
set -uo pipefail
messages=$(mktemp)
trap 'rm -f "$messages"' EXIT
"$@" 2>"$messages"
status=$?
cat "$messages" >&2
if [ "$status" -eq 0 ] && grep -q 'warning:' "$messages"; then
  echo "error: warnings are errors in this build (QUORVANE_WERROR)" >&2
  # The object goes, so that the next build compiles it again and fails again.
  previous=""
  for arg in "$@"; do
    [ "$previous" = "-o" ] && rm -f -- "$arg"
    previous=$arg
  done
  status=1
fi
exit "$status"
