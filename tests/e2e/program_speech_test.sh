#!/usr/bin/env bash
# What the program says about its sound, on X11 under openbox, read on the accessibility bus with
# pyatspi (program_speech_check.py) in a session bus of the test's own: with no sound server,
# "no sound output" is said once and the walk still speaks; with a server and --no-sound, no
# sound reaches the server until S says "sound on", and then a step's tone is recorded.
# Usage: program_speech_test.sh PROGRAM E2E_CHECK PITCH_TRACK TIMED_RECORD KEY_CLOCK
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=program_sound_lib.sh
source "$here/program_sound_lib.sh"
ps_arguments "$@"
e2e_require_tools openbox xprop dbus-run-session dbus-send "$E2E_A11Y_LAUNCHER" /usr/bin/python3
snd_require_tools
e2e_require_pyatspi
e2e_own_session_bus "$0" "$@"
e2e_start_desktop "${E2E_WORK_DIR:-$(mktemp -d)}" a11y

echo "== no sound server: 'no sound output' once, and the walk speaks"
snd_no_server
mkdir -p "$E2E_DIR/none"
/usr/bin/python3 "$here/program_speech_check.py" "$program" "$E2E_DIR/none" none ||
  e2e_die "without a sound server (program log: $E2E_DIR/none/program.log)"

echo "== --no-sound: nothing reaches the server until S"
snd_start_server
ps_record_start
mkdir -p "$E2E_DIR/off"
/usr/bin/python3 "$here/program_speech_check.py" "$program" "$E2E_DIR/off" no-sound \
  >"$E2E_DIR/off.out" || e2e_die "with --no-sound: $(cat "$E2E_DIR/off.out")"
on=$(awk '$1 == "sound_on" { print $2 }' "$E2E_DIR/off.out")
ps_wait_heard "$on"
early=$(awk -v at="$on" -v o="$(ps_origin)" -v rate="$SND_RATE" -v silent="$PS_SILENT" \
  'o + $1 * 1000 / rate < at && $3 >= silent { n++ } END { print n * 10 + 0 }' "$E2E_DIR/all.times")
echo "  heard before 'sound on': $early ms; a tone after it"
[ "$early" -eq 0 ] || e2e_die "with --no-sound, $early ms of sound before 'sound on'"
echo PASS
