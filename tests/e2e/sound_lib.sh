# shellcheck shell=bash
# A sound server of the test's own, as desktops run it: PipeWire with its pulse server and its
# session manager (wireplumber), one null sink (no device), a D-Bus of its own for the session
# manager, everything under $E2E_DIR/sound (runtime folder, home, configuration, state), with
# the configuration of tests/e2e/sound_server: PipeWire and its pulse server read nothing of the
# machine's, wireplumber its installed defaults with every device monitor turned off; clients
# reach it through PULSE_SERVER. Recordings of what the sink plays are taken from its monitor
# with parec. Source this file after e2e_lib.sh and call e2e_begin first: the servers and the
# recorder are stopped by the test's cleanup (e2e_track). Works as root (CI) as well.
#
# The recordings are raw: 32-bit float, 2 channels, 44,100 frames a second (what the program
# writes and the graph's own rate, so nothing is converted); tests/e2e/pitch_track reads them.

SND_SINK=fxtest
SND_RATE=44100
SND_CONFIG="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/sound_server"
SND_SERVER_PID=""  # the pulse server, which the program talks to
SND_GRAPH_PIDS=()  # what it runs on: the bus, PipeWire and its session manager
SND_KEEPER_PID=""
SND_RECORDER_PID=""

# Ends the script as skipped when the server's packages are missing.
snd_require_tools() {
  local tool missing=()
  for tool in pipewire pipewire-pulse wireplumber dbus-daemon pactl parec pacat; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIP: ${missing[*]} not installed (tools/install_deps.sh test installs them)"
    exit 77
  fi
}

snd_server_answers() { pactl info >/dev/null 2>&1; }

# The null sink's reported latency, in microseconds (PipeWire's pulse server reports 0).
snd_sink_latency() {
  pactl list sinks | sed -n 's/^[[:space:]]*Latency: \([0-9]*\) usec.*/\1/p' | head -n 1
}

# The keeper stream plays into the null sink, and the sink runs.
snd_sink_index() { pactl list short sinks | awk -v s="$SND_SINK" '$2 == s { print $1; exit }'; }
snd_sink_keeps_time() {
  local sink
  sink=$(snd_sink_index)
  [ -n "$sink" ] &&
    pactl list short sinks | awk -v s="$SND_SINK" '$2 == s && $NF == "RUNNING" { found = 1 }
      END { exit !found }' &&
    pactl list short sink-inputs | awk -v s="$sink" '$2 == s { found = 1 } END { exit !found }'
}

# snd_env COMMAND...: runs COMMAND in place of the shell (exec: started with &, its pid is the
# server's own) as a server of the test's sound: its own home, runtime folder, configuration,
# state and bus; no display to reach.
snd_env() {
  local dir="$E2E_DIR/sound"
  exec env -u DISPLAY -u WAYLAND_DISPLAY -u PIPEWIRE_REMOTE -u PULSE_SERVER -u PULSE_RUNTIME_PATH \
    HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" XDG_CONFIG_HOME="$dir/config" \
    XDG_STATE_HOME="$dir/state" XDG_DATA_HOME="$dir/data" XDG_CACHE_HOME="$dir/cache" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/bus" PIPEWIRE_CONFIG_DIR="$SND_CONFIG" "$@"
}

# snd_spawn NAME COMMAND...: starts a server in snd_env with its log in $E2E_DIR/NAME.log; its
# pid in SND_SPAWNED.
snd_spawn() {
  local name="$1"
  shift
  snd_env "$@" >"$E2E_DIR/$name.log" 2>&1 &
  SND_SPAWNED=$!
  e2e_track "$SND_SPAWNED"
}

# snd_wait_socket NAME PID PATH: waits until the server NAME has made its socket.
snd_wait_socket() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until [ -S "$3" ]; do
    kill -0 "$2" 2>/dev/null || e2e_die "$1 did not start: $(tail -n 5 "$E2E_DIR/$1.log")"
    [ "$SECONDS" -lt "$deadline" ] || e2e_die "$1 made no socket in ${E2E_TIMEOUT}s"
    sleep 0.02
  done
}

# snd_start_server: starts the bus, PipeWire, wireplumber and the pulse server (a runtime folder
# made anew: a server that was killed leaves its sockets), exports PULSE_SERVER for every client
# started after it (the program, pactl, parec), and returns when the server answers and the
# keeper stream plays into the sink.
#
# The keeper, a stream of silence at 10 ms, holds the graph at a short quantum from the start and
# gives the recordings an unbroken time line: silence is recorded as silence, not left out.
snd_start_server() {
  local dir="$E2E_DIR/sound"
  rm -rf "$dir/runtime"
  mkdir -p "$dir/runtime" "$dir/home" "$dir/config" "$dir/state"
  chmod 700 "$dir" "$dir/runtime"
  rm -rf "$dir/config/wireplumber"
  cp -r "$SND_CONFIG/wireplumber" "$dir/config/wireplumber"
  rm -f "$dir/bus"
  snd_spawn sound-bus dbus-daemon --session --nofork --nopidfile --address="unix:path=$dir/bus"
  SND_GRAPH_PIDS=("$SND_SPAWNED")
  snd_wait_socket sound-bus "$SND_SPAWNED" "$dir/bus"
  snd_spawn pipewire pipewire
  SND_GRAPH_PIDS+=("$SND_SPAWNED")
  snd_wait_socket pipewire "$SND_SPAWNED" "$dir/runtime/pipewire-0"
  snd_spawn wireplumber wireplumber
  SND_GRAPH_PIDS+=("$SND_SPAWNED")
  snd_spawn pipewire-pulse pipewire-pulse
  SND_SERVER_PID="$SND_SPAWNED"
  export PULSE_SERVER="unix:$dir/runtime/pulse/native" PULSE_RUNTIME_PATH="$dir/client"
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until snd_server_answers && [ -n "$(snd_sink_index)" ]; do
    kill -0 "$SND_SERVER_PID" 2>/dev/null ||
      e2e_die "the sound server did not start: $(tail -n 5 "$E2E_DIR/pipewire-pulse.log")"
    [ "$SECONDS" -lt "$deadline" ] || e2e_die "the sound server did not answer in ${E2E_TIMEOUT}s"
    sleep 0.05
  done
  pacat --playback -d "$SND_SINK" --format=float32le --rate="$SND_RATE" --channels=2 \
    --latency-msec=10 --raw /dev/zero 2>"$E2E_DIR/keeper.log" &
  SND_KEEPER_PID=$!
  e2e_track "$SND_KEEPER_PID"
  e2e_until "the keeper stream playing into the null sink" snd_sink_keeps_time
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

# snd_stop_server: stops the recorder, the keeper, the pulse server and what it runs on (the
# cleanup does it too).
snd_stop_server() {
  snd_record_stop
  local pid i
  for pid in "$SND_KEEPER_PID" "$SND_SERVER_PID"; do [ -z "$pid" ] || e2e_stop "$pid"; done
  for ((i = ${#SND_GRAPH_PIDS[@]} - 1; i >= 0; i--)); do e2e_stop "${SND_GRAPH_PIDS[i]}"; done
  SND_KEEPER_PID=""
  SND_SERVER_PID=""
  SND_GRAPH_PIDS=()
}
