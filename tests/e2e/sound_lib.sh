# shellcheck shell=bash
# A sound server of the test's own: PulseAudio with one null sink (no device), reached through a
# socket in the test's work directory, and recordings of what the sink plays, taken from its
# monitor with parec. Source this file after e2e_lib.sh and call e2e_begin first: the server and
# the recorder are stopped by the test's cleanup (e2e_track). Works as root (CI) as well: the
# server warns that it runs as root and goes on.
#
# The recordings are raw: 32-bit float, 2 channels, 44,100 frames a second (what the program
# writes, so the server converts nothing); tests/e2e/pitch_track reads them.

SND_SINK=fxtest
SND_RATE=44100
SND_SERVER_PID=""
SND_KEEPER_PID=""
SND_RECORDER_PID=""

# Ends the script as skipped when the server's packages are missing.
snd_require_tools() {
  local tool missing=()
  for tool in pulseaudio pactl parec; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIP: ${missing[*]} not installed (tools/install_deps.sh test installs them)"
    exit 77
  fi
}

snd_server_answers() { pactl info >/dev/null 2>&1; }

# The null sink's reported latency, in microseconds.
snd_sink_latency() {
  pactl list sinks | sed -n 's/^[[:space:]]*Latency: \([0-9]*\) usec.*/\1/p' | head -n 1
}
snd_sink_keeps_time() {
  local latency
  latency=$(snd_sink_latency)
  [ -n "$latency" ] && [ "$latency" -lt 50000 ]
}

# snd_start_server: starts the server with its runtime files under $E2E_DIR/pulse, exports
# PULSE_SERVER for every client started after it (the program, pactl, parec), and returns when
# the server answers and its sink runs in real time.
#
# An idle null sink renders 2 s ahead at a time, so that a stream that joins it is not played for
# up to 2 s; a keeper stream of silence at 10 ms holds the sink at a short latency from the start
# (a device's sink rewinds instead), and it gives the recordings an unbroken time line: silence
# is recorded as silence, not left out.
snd_start_server() {
  local dir="$E2E_DIR/pulse"
  mkdir -p "$dir/runtime" "$dir/state"
  chmod 700 "$dir" "$dir/runtime"
  export PULSE_RUNTIME_PATH="$dir/runtime" PULSE_STATE_PATH="$dir/state"
  export PULSE_SERVER="unix:$dir/native"
  HOME="$dir" XDG_RUNTIME_DIR="$dir" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --disable-shm=yes --log-target=stderr \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$dir/native" \
    -L "module-null-sink sink_name=$SND_SINK rate=$SND_RATE format=float32le channels=2" \
    >"$E2E_DIR/pulseaudio.log" 2>&1 &
  SND_SERVER_PID=$!
  e2e_track "$SND_SERVER_PID"
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until snd_server_answers && pactl list short sinks | grep -q "$SND_SINK"; do
    kill -0 "$SND_SERVER_PID" 2>/dev/null ||
      e2e_die "the sound server did not start: $(tail -n 5 "$E2E_DIR/pulseaudio.log")"
    [ "$SECONDS" -lt "$deadline" ] || e2e_die "the sound server did not answer in ${E2E_TIMEOUT}s"
    sleep 0.05
  done
  pacat --playback -d "$SND_SINK" --format=float32le --rate="$SND_RATE" --channels=2 \
    --latency-msec=10 --raw /dev/zero 2>"$E2E_DIR/keeper.log" &
  SND_KEEPER_PID=$!
  e2e_track "$SND_KEEPER_PID"
  e2e_until "the null sink at a short latency (now $(snd_sink_latency) usec)" snd_sink_keeps_time
}

# snd_no_server: clients started after it find no sound server (a socket that is not there), and
# none is started for them.
snd_no_server() {
  export PULSE_SERVER="unix:$E2E_DIR/no-sound-server"
  export PULSE_RUNTIME_PATH="$E2E_DIR/no-sound-runtime"
}

snd_recording_stream() { pactl list short source-outputs | grep -q .; }

# snd_record_start FILE: records the sink's monitor into FILE; returns when the server shows the
# recording stream.
snd_record_start() {
  parec -d "$SND_SINK.monitor" --format=float32le --rate="$SND_RATE" --channels=2 \
    --latency-msec=10 --raw >"$1" 2>"$E2E_DIR/parec.log" &
  SND_RECORDER_PID=$!
  e2e_track "$SND_RECORDER_PID"
  e2e_until "the recording stream" snd_recording_stream
}

# snd_record_stop: ends the recording (what was recorded stays in its file).
snd_record_stop() {
  [ -n "$SND_RECORDER_PID" ] || return 0
  e2e_stop "$SND_RECORDER_PID"
  SND_RECORDER_PID=""
}

# snd_recorded_ms FILE: how long the recording is so far, in whole milliseconds.
snd_recorded_ms() { echo $(($(stat -c %s "$1") * 1000 / (SND_RATE * 8))); }

# snd_wait_recorded FILE MS: waits until the recording holds MS milliseconds.
snd_wait_recorded() {
  local file="$1" ms="$2"
  snd_long_enough() { [ "$(snd_recorded_ms "$file")" -ge "$ms" ]; }
  e2e_until "a recording of $ms ms" snd_long_enough
}

# snd_stop_server: stops the recorder and the server (the cleanup does it too).
snd_stop_server() {
  snd_record_stop
  [ -z "$SND_KEEPER_PID" ] || e2e_stop "$SND_KEEPER_PID"
  [ -z "$SND_SERVER_PID" ] || e2e_stop "$SND_SERVER_PID"
  SND_KEEPER_PID=""
  SND_SERVER_PID=""
}
