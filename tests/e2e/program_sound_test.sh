#!/usr/bin/env bash
# The program's sound as a user hears it, through a sound server of the test's own (a null sink,
# recorded from its monitor), on X11 under openbox: each of x^2, x^3-x and 1/x typed, Enter, F6,
# Home, then H swept to the right end: x^2 falls then rises with its turn near the middle,
# x^3-x rises, turns down after its small hump and climbs, 1/x is silent at its gap; a key
# pressed during a sweep silences it within 100 ms of the X server's time of that key; + and -
# typed during a sweep on US, German and French layouts change its speed and do not stop it.
# Usage: program_sound_test.sh PROGRAM E2E_CHECK PITCH_TRACK TIMED_RECORD KEY_CLOCK
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=program_sound_lib.sh
source "$here/program_sound_lib.sh"
ps_arguments "$@"
e2e_require_tools openbox xprop setxkbmap
snd_require_tools
e2e_start_desktop "${E2E_WORK_DIR:-$(mktemp -d)}"
snd_start_server
ps_record_start

# plot NAME FORMULA: the program started anew with the formula plotted, F6 into the plot and Home
# to its left end, each tone heard to its end.
plot() {
  [ -z "$E2E_PROGRAM_PID" ] || e2e_stop "$E2E_PROGRAM_PID"
  e2e_start_program "$program" 1
  e2e_wait_for "$1_empty" "$checker" empty
  e2e_enter_formula "$2"
  if [ "$1" = x2 ]; then
    e2e_wait_for "$1_plot" "$checker" parabola
  else
    e2e_wait_for "$1_plot" "$checker" differs "$E2E_DIR/$1_empty.ppm" 1 51 524 398
  fi
  ps_keys_start
  local key
  ps_key F6
  PS_F6_MS="$PS_KEY_MS"
  ps_wait_quiet "$PS_KEY_MS" 150
  ps_key Home
  PS_HOME_MS="$PS_KEY_MS"
  ps_wait_quiet "$PS_KEY_MS" 150
  echo "  heard within $(ps_first_heard "$PS_F6_MS") ms of F6 (connecting)," \
    "$(ps_first_heard "$PS_HOME_MS") ms of Home (connected)"
}

# sweep NAME: H from the left end, recorded to the end; the pitch track in 20 ms windows from the
# key, in NAME.track.
sweep() {
  ps_key h
  local key="$PS_KEY_MS"
  ps_wait_quiet "$key" 400
  echo "  the sweep heard within $(ps_first_heard "$key") ms of H"
  ps_track "$1" "$key" "$((key + 5000))" 20
}

# at NAME X: the pitch heard at x (1 cm: column 232 + 32 x) of a 3 s sweep from the left end, from
# the first window that is not silent.
at() {
  awk -v x="$2" '$2 != "silence" && start == "" { start = $1 }
    start != "" && $1 >= start + (232 + 32 * x) / 464 * 3000 { print $3; exit }' "$E2E_DIR/$1.track"
}
higher() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b * 1.06) }'; }  # a semitone above
expect_higher() {  # NAME X1 X2: the pitch at X1 a semitone above that at X2
  local a b
  a=$(at "$1" "$2")
  b=$(at "$1" "$3")
  echo "  $1: $a Hz at x $2, $b Hz at x $3"
  higher "$a" "$b" || e2e_die "$1: $a Hz at x $2 is not above $b Hz at x $3"
}

echo "== x^2: falls, turns near the middle, rises"
plot x2 'F(x)=x^2'
sweep x2
for pair in "-2 -1" "-1 -0.3" "1 0.3" "2 1"; do
  read -r a b <<<"$pair"
  expect_higher x2 "$a" "$b"
done
# The lowest pitch of the on-plot part (below the high marker) and where it is heard.
turn=$(awk '$2 != "silence" && start == "" { start = $1 }
  $2 != "silence" && $3 < 900 && (low == "" || $3 < low) { low = $3; at = $1 - start }
  END { print at }' "$E2E_DIR/x2.track")
echo "  x^2: lowest pitch at $turn ms of 3000"
[ "$turn" -ge 1350 ] && [ "$turn" -le 1650 ] || e2e_die "x^2: lowest pitch at $turn ms, not near 1500"

echo "== x^3-x: rises, a small hump, falls a little, climbs"
plot x3 'F(x)=x^3-x'
sweep x3
expect_higher x3 -0.58 -1.2
expect_higher x3 -0.58 0.58
expect_higher x3 1.3 0.58

echo "== a key stops a sweep within 100 ms"
ps_key Home
ps_wait_quiet "$PS_KEY_MS" 150
ps_key h
ps_wait_heard "$PS_KEY_MS"
e2e_until "600 ms of the sweep recorded" ps_recorded_past "$((PS_KEY_MS + 600))"
ps_key space
stop="$PS_KEY_MS"
ps_wait_quiet "$stop" 500
ps_track stop "$((stop - 200))" "$((stop + 700))" 5
# The sound must be on until the key (a dropout of a few ms allowed), and the silence that
# begins after it must last to the end: a dropout before the real stop is not taken for it.
before=$(awk '$1 >= 100 && $1 < 200 && $2 != "silence" { n++ } END { print n * 5 + 0 }' \
  "$E2E_DIR/stop.track")
[ "$before" -ge 70 ] || e2e_die "the sweep was heard only $before ms of the 100 ms before the key"
onset=$(awk '$2 != "silence" { last = $1 + 5 } END { print last - 200 }' "$E2E_DIR/stop.track")
# The recording's time line is the sink's rendering, which runs ahead of the key times by up to
# the keeper's 10 ms (a step's tone was seen to begin up to 5 ms "before" its key): counted in.
sink_ms=$(($(snd_sink_latency) / 1000))
[ "$sink_ms" -ge 10 ] || sink_ms=10
echo "  silent $onset ms after the key's X server time (the sink renders up to $sink_ms ms ahead)"
[ $((onset + sink_ms)) -le 100 ] || e2e_die "the sweep went on $onset ms (+$sink_ms) after the key"
[ "$onset" -ge 0 ] || e2e_die "the sweep fell silent $((-onset)) ms before its key"

# speed_sweep NAME KEYSYM LOW HIGH UNDO: Home, H, and the key 300 ms into the sweep, typed as
# the layout types it (xdotool presses Shift first where the layout needs it); the sweep must go
# on and end between LOW and HIGH ms after H (at 3 s for the width it ends at 3000). Then the key
# UNDO, with no sweep playing, puts the speed back.
speed_sweep() {
  ps_key Home
  ps_wait_quiet "$PS_KEY_MS" 150
  ps_key h
  local start="$PS_KEY_MS" end
  ps_wait_heard "$start"
  e2e_until "300 ms of the sweep recorded" ps_recorded_past "$((start + 300))"
  timeout "$E2E_TIMEOUT" xdotool key "$2"
  ps_wait_quiet "$start" 400
  end=$(awk -v at="$start" -v o="$(ps_origin)" -v rate="$SND_RATE" -v silent="$PS_SILENT" '
    { t = o + $1 * 1000 / rate }
    t > at && $3 >= silent { last = t }
    END { printf "%d\n", last - at }' "$E2E_DIR/all.times")
  echo "  $1: the sweep ended $end ms after H"
  [ "$end" -ge "$3" ] && [ "$end" -le "$4" ] || e2e_die "$1: the sweep ended $end ms after H"
  timeout "$E2E_TIMEOUT" xdotool key "$5"
}

echo "== + and - during a sweep, as US, German and French keyboards type them"
# + at 300 ms: the rest at 2 s for the width, the end near 2100 ms; - : at 4.5 s, near 4350 ms.
speed_sweep "US Shift+=" plus 1900 2700 minus
speed_sweep "the keypad's +" KP_Add 1900 2700 KP_Subtract
setxkbmap -display "$DISPLAY" de
speed_sweep "German +" plus 1900 2700 minus
speed_sweep "German -" minus 3700 5000 plus
setxkbmap -display "$DISPLAY" fr
speed_sweep "French Shift+=" plus 1900 2700 minus
setxkbmap -display "$DISPLAY" us

echo "== 1/x: silent at its gap, from below the plot to above it"
plot inverse 'F(x)=1/x'
# F6 stood on column 232, x 0, where 1/x has no value (its one column of gap at this scale): the
# step's 120 ms are a thump of 50 ms and then silence. Only the 150 ms from the first sound are
# read: Home's tone comes 150 ms of quiet after the step at the earliest, and under load the
# recording's clock may put its start inside a window that ends at Home's key.
ps_track inverse_step "$PS_F6_MS" "$PS_HOME_MS" 5
step_span='$2 != "silence" && start == "" { start = $1 } start != "" && $1 < start + 150'
heard=$(awk "$step_span"' && $2 != "silence" { end = $1 + 5 } END { print end - start }' \
  "$E2E_DIR/inverse_step.track")
low=$(awk "$step_span"' && $2 != "silence" && $3 > 200 { n++ } END { print n + 0 }' \
  "$E2E_DIR/inverse_step.track")
echo "  1/x at x 0: $heard ms heard of the step's 120, $low windows above 200 Hz"
[ "$heard" -ge 20 ] && [ "$heard" -le 75 ] || e2e_die "1/x at x 0: heard for $heard ms, not a thump"
[ "$low" -le 1 ] || e2e_die "1/x at x 0: a tone above 200 Hz in the gap"
sweep inverse
expect_higher inverse 0.5 -0.5
# Between the dive and the return: the marker above the plot (a fixed high tone), after the one
# below; no gliding pitch through the gap.
ps_track inverse5 "$PS_KEY_MS" "$((PS_KEY_MS + 5000))" 5
high=$(awk '$2 != "silence" && start == "" { start = $1 }
  start != "" && $1 >= start + 1400 && $1 <= start + 1750 && $3 > 1300 { n++ } END { print n * 5 + 0 }' \
  "$E2E_DIR/inverse5.track")
echo "  1/x: the high marker for $high ms at the gap"
[ "$high" -ge 15 ] || e2e_die "1/x: no marker above the plot right of its gap"
echo PASS
