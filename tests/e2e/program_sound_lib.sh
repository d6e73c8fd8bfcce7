# shellcheck shell=bash
# The program's sound on one time line with its keys: a recording of the null sink's monitor made
# by timed_record (which puts every recorded frame on the monotonic clock) and the X server's
# time of each key, reported by key_clock; both in ms of CLOCK_MONOTONIC. Sourcing it sources
# e2e_lib.sh and sound_lib.sh too; then ps_arguments takes the test's arguments.

ps_here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=e2e_lib.sh
source "$ps_here/e2e_lib.sh"
# shellcheck source=sound_lib.sh
source "$ps_here/sound_lib.sh"

# ps_arguments PROGRAM E2E_CHECK PITCH_TRACK TIMED_RECORD KEY_CLOCK: the arguments that the tests
# of the program's sound take, as program, checker, PS_TRACK, PS_RECORDER and PS_KEY_CLOCK.
ps_arguments() {
  program="$1"
  checker="$2"
  PS_TRACK="$3"
  PS_RECORDER="$4"
  PS_KEY_CLOCK="$5"
}

PS_SILENT=0.002  # a block's rms below this is silence (pitch_track's threshold)

# ps_record_start: records the sink's monitor from now to the end of the test.
ps_record_start() {
  "$PS_RECORDER" "$SND_SINK.monitor" "$E2E_DIR/all.raw" "$E2E_DIR/all.times" \
    2>"$E2E_DIR/recorder.log" &
  e2e_track $!
  ps_has_blocks() { [ -s "$E2E_DIR/all.times" ]; }
  e2e_until "the recording's first block" ps_has_blocks
}

# ps_origin: the monotonic ms of the recording's first frame: no block is read before it was
# played, so the earliest (read time - recorded length) is the closest bound.
ps_origin() {
  awk -v rate="$SND_RATE" '{ t = $2 / 1e6 - $1 * 1000 / rate; if (NR == 1 || t < o) o = t }
    END { printf "%.1f\n", o }' "$E2E_DIR/all.times"
}

# ps_keys_start: key_clock on the program's window, once it listens.
ps_keys_start() {
  : >"$E2E_DIR/keys"
  "$PS_KEY_CLOCK" "$E2E_WINDOW" >"$E2E_DIR/keys" 2>"$E2E_DIR/key_clock.log" &
  e2e_track $!
  ps_listening() { grep -qx ready "$E2E_DIR/keys"; }
  e2e_until "key_clock listening" ps_listening
}

# ps_key KEY [KEYSYM]: presses the key with xdotool and waits until the X server has sent it to
# the window; its server time (monotonic ms) in PS_KEY_MS.
ps_key() {
  local before sym="${2:-$1}"
  before=$(wc -l <"$E2E_DIR/keys")
  timeout "$E2E_TIMEOUT" xdotool key "$1"
  ps_key_seen() { tail -n +"$((before + 1))" "$E2E_DIR/keys" | grep -q "^$sym "; }
  e2e_until "the key $1 reported by the X server" ps_key_seen
  PS_KEY_MS=$(tail -n +"$((before + 1))" "$E2E_DIR/keys" | awk -v s="$sym" '$1 == s { print $2; exit }')
  local received
  received=$(tail -n +"$((before + 1))" "$E2E_DIR/keys" | awk -v s="$sym" '$1 == s { print $3; exit }')
  # The server's clock is the monotonic one: its stamp is never after the receipt, and close.
  [ $((received - PS_KEY_MS)) -ge 0 ] && [ $((received - PS_KEY_MS)) -lt 5000 ] ||
    e2e_die "the X server's key time $PS_KEY_MS is not on the monotonic clock (received $received)"
}

# ps_heard_after MS: some block after monotonic MS is not silent.
ps_heard_after() {
  awk -v at="$1" -v o="$(ps_origin)" -v rate="$SND_RATE" -v silent="$PS_SILENT" \
    'o + $1 * 1000 / rate > at && $3 >= silent { found = 1 } END { exit !found }' \
    "$E2E_DIR/all.times"
}

# ps_first_heard MS: ms from monotonic MS to the end of the first 10 ms block after it that is
# not silent: what a key takes to be heard, at most (the block may have begun sounding late).
ps_first_heard() {
  awk -v at="$1" -v o="$(ps_origin)" -v rate="$SND_RATE" -v silent="$PS_SILENT" \
    '{ t = o + $1 * 1000 / rate } t > at && $3 >= silent { printf "%d\n", t - at; exit }' \
    "$E2E_DIR/all.times"
}

# ps_quiet_after MS QUIET: something was heard after MS, and the last QUIET ms are silent.
ps_quiet_after() {
  ps_heard_after "$1" || return 1
  awk -v at="$1" -v quiet="$2" -v o="$(ps_origin)" -v rate="$SND_RATE" -v silent="$PS_SILENT" \
    '{ t = o + $1 * 1000 / rate } t > at && $3 >= silent { last = t } END { exit !(last != "" && t - last >= quiet) }' \
    "$E2E_DIR/all.times"
}

# ps_wait_heard MS / ps_wait_quiet MS QUIET: the same, waited for.
ps_wait_heard() { e2e_until "sound after the key" ps_heard_after "$1"; }
ps_wait_quiet() { e2e_until "sound after the key, then ${2} ms of silence" ps_quiet_after "$1" "$2"; }

# ps_recorded_past MS: the recording reaches monotonic MS.
ps_recorded_past() {
  awk -v at="$1" -v o="$(ps_origin)" -v rate="$SND_RATE" 'END { exit !(o + $1 * 1000 / rate > at) }' \
    "$E2E_DIR/all.times"
}

# ps_track NAME FROM_MS TO_MS WINDOW_MS: pitch_track of the recording between two monotonic
# times, in NAME.track (its times from FROM_MS).
ps_track() {
  local origin from_frame frames
  origin=$(ps_origin)
  from_frame=$(awk -v a="$2" -v o="$origin" -v r="$SND_RATE" 'BEGIN { f = int((a - o) * r / 1000); print f < 0 ? 0 : f }')
  frames=$(awk -v a="$2" -v b="$3" -v r="$SND_RATE" 'BEGIN { print int((b - a) * r / 1000) }')
  dd if="$E2E_DIR/all.raw" of="$E2E_DIR/$1.raw" bs=64K iflag=skip_bytes,count_bytes \
    skip="$((from_frame * 8))" count="$((frames * 8))" status=none
  "$PS_TRACK" "$E2E_DIR/$1.raw" "$4" >"$E2E_DIR/$1.track"
}
