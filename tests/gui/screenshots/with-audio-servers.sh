#!/usr/bin/env bash
# Runs a command beside the PulseAudio and JACK servers of the test fixtures (a null sink,
# a dummy driver with 8 playback and 8 capture ports), so that the audio device pages
# list real devices; both servers are stopped afterwards. A server that does not start
# leaves its page without devices. Usage: with-audio-servers.sh program [arguments...]
set -uo pipefail
fixtures=$(cd "$(dirname "$0")/../../fixtures" && pwd)
QUORVANE_FIXTURE_STATE=$(mktemp -d)
export QUORVANE_FIXTURE_STATE
envfile=$QUORVANE_FIXTURE_STATE/env
: > "$envfile"
stop() {
  bash "$fixtures/server-jack.sh" stop "$envfile" || true
  bash "$fixtures/server-pulseaudio.sh" stop "$envfile" || true
  rm -rf "$QUORVANE_FIXTURE_STATE"
}
trap stop EXIT
for server in server-pulseaudio.sh server-jack.sh; do
  bash "$fixtures/$server" start "$envfile" || echo "fixture $server did not start" >&2
done
set -a
. "$envfile"
set +a
"$@"
