#!/usr/bin/env bash
# The sound of a graph through a real sound server (PipeWire's pulse server with a null sink,
# recorded from its monitor): x^2 swept falls then rises with the turn near the middle, x^3-x gives its hump, 1/x is
# silent at its gap, a stopped sweep is silent within 100 ms, and without a server the output
# says "no sound output" and ends. The sweeps are the synthesis played through the output as the
# program plays them (sound_play), analysed window by window (pitch_track).
# Usage: sound_output_test.sh SOUND_PLAY PITCH_TRACK
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"
# shellcheck source=sound_lib.sh
source "$here/sound_lib.sh"
play="$1"
track="$2"
snd_require_tools
e2e_begin "${E2E_WORK_DIR:-$(mktemp -d)}"
snd_start_server

# record NAME WINDOW_MS ARGS...: plays ARGS with sound_play while recording; the pitch track, in
# windows of WINDOW_MS, in NAME.track.
record() {
  local name="$1" window="$2"
  shift 2
  snd_record_start "$E2E_DIR/$name.raw"
  "$play" "$@" >"$E2E_DIR/$name.out"
  snd_record_stop
  "$track" "$E2E_DIR/$name.raw" "$window" >"$E2E_DIR/$name.track"
}

# at NAME X: the pitch heard at x (1 cm: column 232 + 32 x) of a 3 s sweep from the left end, from
# the first window that is not silent.
at() {
  awk -v x="$2" '$2 != "silence" && start == "" { start = $1 }
    start != "" && $1 >= start + (232 + 32 * x) / 464 * 3000 { print $3; exit }' "$E2E_DIR/$1.track"
}
higher() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b * 1.06) }'; }  # a semitone above

echo "== x^2: falls, turns near the middle, rises"
record x2 20 sweep x2 3
for pair in "-2 -1" "-1 -0.3" "1 0.3" "2 1"; do
  set -- $pair
  higher "$(at x2 "$1")" "$(at x2 "$2")" || e2e_die "x^2: $(at x2 "$1") Hz at x $1, $(at x2 "$2") Hz at x $2"
done
turn=$(awk '$2 != "silence" && start == "" { start = $1 }
  $2 != "silence" && $3 < 1100 && (low == "" || $3 < low) { low = $3; at = $1 - start }
  END { print at }' "$E2E_DIR/x2.track")
[ "$turn" -ge 1350 ] && [ "$turn" -le 1650 ] || e2e_die "x^2: lowest pitch at $turn ms, not near 1500"

echo "== x^3-x: the hump"
record x3 20 sweep x3-x 3
higher "$(at x3 -0.58)" "$(at x3 -1.2)" || e2e_die "x^3-x: no rise before the hump"
higher "$(at x3 -0.58)" "$(at x3 0.58)" || e2e_die "x^3-x: no fall after the hump"
higher "$(at x3 1.3)" "$(at x3 0.58)" || e2e_die "x^3-x: no climb after the trough"

echo "== 1/x: silent at its gap"
record inverse 5 sweep 1/x 3
# The gap: |x| < 0.17, columns 227 to 237 (71 ms from 1468 ms on), a thump of 50 ms and then
# silence. Anchored loosely: a dropout of the server on a loaded machine delays what follows.
silent=$(awk '$2 != "silence" && start == "" { start = $1 }
  start != "" && $1 >= start + 1440 && $1 <= start + 1620 {
    run = $2 == "silence" ? run + 5 : 0; if (run > longest) longest = run }
  END { print longest + 0 }' "$E2E_DIR/inverse.track")
[ "$silent" -ge 15 ] || e2e_die "1/x: no silence of 15 ms at its gap (longest: $silent ms)"

echo "== a stopped sweep is silent within 100 ms"
record stopped 20 stop x3-x 1200
heard=$(sed -n 's/.*(\([0-9]*\) frames heard).*/\1/p' "$E2E_DIR/stopped.out")
sounded=$(awk '$2 != "silence" { if (start == "") start = $1; end = $1 + 20 } END { print end - start }' \
  "$E2E_DIR/stopped.track")
after=$((sounded - heard * 1000 / 44100))
echo "sounded $sounded ms; $((heard * 1000 / 44100)) ms heard at the stop; $after ms after it"
[ "$after" -le 100 ] || e2e_die "the sweep went on for $after ms after the stop"
[ "$after" -ge -40 ] || e2e_die "the output counted $((-after)) ms more than was heard"

echo "== no sound server"
snd_no_server
status=0
"$play" sweep x2 3 >"$E2E_DIR/none.out" 2>&1 || status=$?
[ "$status" -eq 1 ] && grep -qx "no sound output" "$E2E_DIR/none.out" ||
  e2e_die "without a server: status $status, $(cat "$E2E_DIR/none.out")"
echo PASS
