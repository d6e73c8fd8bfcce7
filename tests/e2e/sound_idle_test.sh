#!/usr/bin/env bash
# Silence is not played: through a sound server of the test's own (sound_lib.sh), on X11 under
# openbox, x^2 plotted and F6 pressed (a step's tone): the program's stream shows on the server,
# and is gone within 4 s of the key (the tone, then 2 s without sound); the program then uses no
# CPU over 10 s; Right plays again on a new stream.
# Usage: sound_idle_test.sh PROGRAM E2E_CHECK
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"
# shellcheck source=sound_lib.sh
source "$here/sound_lib.sh"
program="$1"
checker="$2"
e2e_require_tools openbox xprop
snd_require_tools
e2e_start_desktop "${E2E_WORK_DIR:-$(mktemp -d)}"
snd_start_server
e2e_start_program "$program" 1
e2e_wait_for empty "$checker" empty
e2e_enter_formula 'F(x)=x^2'
e2e_wait_for x2 "$checker" parabola

now_ms() { echo $(($(date +%s%N) / 1000000)); }
program_stream() { pactl list sink-inputs | grep -q 'application.name = "fxplot"'; }
no_program_stream() { ! program_stream; }
# The program's CPU time so far, in clock ticks (user and system).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$E2E_PROGRAM_PID/stat"; }

echo "== a tone, then the stream closed"
key=$(now_ms)
timeout "$E2E_TIMEOUT" xdotool key F6
e2e_until "the program's stream on the server" program_stream
e2e_until "the program's stream closed" no_program_stream
closed=$(($(now_ms) - key))
echo "  the stream was closed $closed ms after F6"
[ "$closed" -le 4000 ] || e2e_die "the stream played on $closed ms after F6"

echo "== at rest: no CPU"
before=$(cpu_ticks)
sleep 10  # the span measured, not a wait for an event
used=$(($(cpu_ticks) - before))
echo "  $used ticks in 10 s"
[ "$used" -eq 0 ] || e2e_die "the program used $used ticks of CPU in 10 s at rest"

echo "== the next tone opens a stream again"
timeout "$E2E_TIMEOUT" xdotool key Right
e2e_until "the program's stream on the server again" program_stream
echo PASS
