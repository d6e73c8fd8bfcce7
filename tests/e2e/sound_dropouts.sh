#!/usr/bin/env bash
# A measurement, not a test: sweeps played through the sound output (sound_play) into a null sink
# of a sound server of our own, with BUSY processes spinning beside them, recorded from the sink's
# monitor; counts the gaps of 10 ms or more inside the sweeps (silent windows of 5 ms between
# sounding ones, shorter than the pause between two sweeps).
# Usage: sound_dropouts.sh SOUND_PLAY PITCH_TRACK [SWEEPS [BUSY]]   (defaults 20 and 2)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"
# shellcheck source=sound_lib.sh
source "$here/sound_lib.sh"
player="$1"
track="$2"
sweeps="${3:-20}"
busy="${4:-2}"
snd_require_tools
e2e_begin "${E2E_WORK_DIR:-$(mktemp -d)}"
snd_start_server
snd_record_start "$E2E_DIR/all.raw"
busy_pids=()
for ((i = 0; i < busy; i++)); do
  yes >/dev/null &
  busy_pids+=($!)
  e2e_track $!
done
for ((i = 0; i < sweeps; i++)); do
  "$player" sweep sinx 3 >/dev/null
  sleep 0.5  # the pause that tells one sweep from the next
done
snd_record_stop
for pid in "${busy_pids[@]}"; do e2e_stop "$pid"; done
"$track" "$E2E_DIR/all.raw" 5 >"$E2E_DIR/all.track"
awk '$2 == "silence" { quiet += 5; next }
  { if (heard && quiet >= 10 && quiet < 300) { gaps++; printf "  gap of %d ms at %d ms\n", quiet, $1 }
    if (!heard || quiet >= 300) sweeps++
    heard = 1; quiet = 0 }
  END { printf "%d sweeps, %d gaps of 10 ms or more inside them\n", sweeps, gaps }' "$E2E_DIR/all.track"
