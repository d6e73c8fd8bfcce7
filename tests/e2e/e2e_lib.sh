# shellcheck shell=bash
# Steps shared by the end-to-end tests and tools/make_screenshot.sh: an Xvfb server of our own,
# the program on it, xdotool input in client pixels, and screenshots polled until a checker
# accepts them. Source this file.
#
# The tests run beside other work on a loaded machine, so nothing waits a fixed time: every step
# waits for what it needs (a window, a picture, a process) and gives up after E2E_TIMEOUT seconds
# (default 120): far more than any step takes on a busy machine, and still well within the
# test's own time limit.

E2E_TIMEOUT="${E2E_TIMEOUT:-120}"
E2E_SCALE=1
E2E_XVFB_PID=""
E2E_PROGRAM_PID=""
E2E_WINDOW=""
E2E_HELPER_PIDS=()  # helpers a test starts (a window manager, ...), stopped before the servers

e2e_die() {
  echo "FAIL: $*" >&2
  exit 1
}

# Ends the script with the test-skipped status when a tool is missing (the X tools, and those
# named).
e2e_require_tools() {
  local tool missing=()
  for tool in Xvfb xdotool import timeout "$@"; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIP: ${missing[*]} not installed (tools/install_deps.sh test installs them)"
    exit 77
  fi
}

# e2e_require_pyatspi: ends the script as skipped when the system Python has no pyatspi.
e2e_require_pyatspi() {
  if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: pyatspi not installed (tools/install_deps.sh test installs it)"
    exit 77
  fi
}

# e2e_require_speech: a skip (77) unless espeak-ng's speech-dispatcher module is installed.
e2e_require_speech() {
  if ! compgen -G "/usr/lib/speech-dispatcher-modules/sd_espeak-ng" >/dev/null; then
    echo "SKIP: espeak-ng's speech-dispatcher module not installed"
    exit 77
  fi
}

# e2e_start_speech_server: a speech server of the test's own, in the foreground, speaking with
# espeak-ng into ALSA's null device, that a screen reader started afterwards is pointed at
# (SPEECHD_ADDRESS); the screen reader and the speech server read their settings from the work
# folder (HOME, XDG_CONFIG_HOME, XDG_DATA_HOME), not from the user's home. After e2e_begin.
e2e_start_speech_server() {
  export HOME="$E2E_DIR/home" XDG_CONFIG_HOME="$E2E_DIR/config" XDG_DATA_HOME="$E2E_DIR/data"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$E2E_DIR/speechd/modules"
  cat >"$E2E_DIR/speechd/speechd.conf" <<'CONF'
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
CONF
  : >"$E2E_DIR/speechd/modules/espeak-ng.conf"
  local socket="$E2E_DIR/speechd/speechd.sock"
  speech-dispatcher --run-single --timeout 0 --config-dir "$E2E_DIR/speechd" \
    --communication-method unix_socket --socket-path "$socket" --log-dir "$E2E_DIR/speechd" \
    >"$E2E_DIR/speechd/speechd.out" 2>&1 &
  e2e_track $!
  e2e_until "speech-dispatcher's socket" test -S "$socket"
  export SPEECHD_ADDRESS="unix_socket:$socket"
}

# e2e_own_session_bus SCRIPT [ARGS...]: runs the script again inside a session bus of its own,
# which ends with it, and goes on in that run. Call it as `e2e_own_session_bus "$0" "$@"`, after
# the checks for missing tools and before anything is started.
e2e_own_session_bus() {
  [ "${E2E_OWN_SESSION_OF:-}" != "$1" ] || return 0
  export E2E_OWN_SESSION_OF="$1"
  exec dbus-run-session -- bash "$@"
}

# e2e_start_desktop WORK_DIR [a11y]: e2e_begin WORK_DIR, then Xvfb at 1024x768 under openbox,
# and with "a11y" the accessibility bus (in the script's own session bus).
e2e_start_desktop() {
  e2e_begin "$1"
  e2e_start_xvfb 1024x768
  e2e_start_openbox
  if [ "${2:-}" = a11y ]; then e2e_start_a11y_bus; fi
}

# e2e_start_a11y_bus: starts the accessibility bus in the script's session bus (one of its own,
# from dbus-run-session) and waits until the bus's name is owned.
E2E_A11Y_LAUNCHER=/usr/libexec/at-spi-bus-launcher
e2e_start_a11y_bus() {
  "$E2E_A11Y_LAUNCHER" --launch-immediately >"$E2E_DIR/launcher.log" 2>&1 &
  e2e_track $!
  # Asked without starting it: the session bus would start a launcher of its own for the name.
  e2e_a11y_bus_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
  }
  e2e_until "the accessibility bus" e2e_a11y_bus_up
}

# e2e_stop PID: ends a process this script started, by force if it is still there after 10 s.
e2e_stop() {
  kill "$1" 2>/dev/null || return 0
  local deadline=$((SECONDS + 10))
  while kill -0 "$1" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.05; done
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# e2e_track PID: a helper process that the cleanup stops before the servers.
e2e_track() { E2E_HELPER_PIDS+=("$1"); }

# Stops what this script started; keeps the work directory (screenshots, logs) after a failure.
e2e_cleanup() {
  local status=$?
  trap - EXIT
  local pid
  for pid in "$E2E_PROGRAM_PID" "${E2E_HELPER_PIDS[@]}" "${E2E_WESTON_PID:-}" "$E2E_XVFB_PID"; do
    [ -z "$pid" ] || e2e_stop "$pid"
  done
  if [ "$status" -eq 0 ] && [ -z "${E2E_KEEP:-}" ]; then
    rm -rf "$E2E_DIR"
  elif [ -d "$E2E_DIR" ]; then
    echo "screenshots and logs kept in $E2E_DIR" >&2
  fi
  exit "$status"
}

# e2e_begin WORK_DIR: a fresh work directory, and cleanup on every way out.
e2e_begin() {
  E2E_DIR="$1"
  rm -rf "$E2E_DIR"
  mkdir -p "$E2E_DIR"
  trap e2e_cleanup EXIT
  trap 'exit 130' INT TERM HUP
  # A step that fails without a message of its own (set -e) is named in the log.
  set -E
  trap 'echo "FAIL: line $LINENO: \"$BASH_COMMAND\" ended with status $?" >&2' ERR
}

# e2e_until WHAT COMMAND [ARGS...]: runs the command until it succeeds; fails, naming WHAT, when
# it has not by the deadline.
e2e_until() {
  local what="$1" deadline=$((SECONDS + E2E_TIMEOUT))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_die "$what: not within ${E2E_TIMEOUT}s"
    sleep 0.05
  done
}

# e2e_start_xvfb WIDTHxHEIGHT: a server on a free display; the server itself tries display
# numbers until one is free and reports the one it took. Keys do not repeat on it: on a loaded
# machine a key's release can come late, and a repeated key would change what a test typed.
# E2E_DISPLAYS=FIRST-LAST keeps the server within those display numbers (the first free one), on
# a machine where a range is set aside for the tests.
e2e_start_xvfb() {
  local first last number
  if [ -z "${E2E_DISPLAYS:-}" ]; then
    e2e_try_xvfb "$1" "" || e2e_die "Xvfb did not start: $(cat "$E2E_DIR/xvfb.log")"
    return 0
  fi
  first=${E2E_DISPLAYS%-*} last=${E2E_DISPLAYS#*-}
  for ((number = first; number <= last; number++)); do
    e2e_try_xvfb "$1" ":$number" && return 0
  done
  e2e_die "no free display from :$first to :$last: $(cat "$E2E_DIR/xvfb.log")"
}

# e2e_try_xvfb WIDTHxHEIGHT [DISPLAY]: starts the server and waits for the display it reports;
# false when it ended at start (the display taken).
e2e_try_xvfb() {
  local file="$E2E_DIR/display"
  : >"$file"
  # shellcheck disable=SC2086 # no display argument when none is named
  Xvfb $2 -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset -r 3>"$file" \
    >"$E2E_DIR/xvfb.log" 2>&1 &
  E2E_XVFB_PID=$!
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until grep -q '^[0-9][0-9]*$' "$file" 2>/dev/null; do
    if ! kill -0 "$E2E_XVFB_PID" 2>/dev/null; then
      wait "$E2E_XVFB_PID" 2>/dev/null || true
      E2E_XVFB_PID=""
      return 1
    fi
    [ "$SECONDS" -lt "$deadline" ] || e2e_die "Xvfb did not report a display in ${E2E_TIMEOUT}s"
    sleep 0.1
  done
  DISPLAY=":$(head -n 1 "$file")"
  export DISPLAY
}

# e2e_start_openbox: the openbox window manager on the test's X server; returns once it has
# announced itself on the root window.
e2e_start_openbox() {
  openbox --sm-disable >"$E2E_DIR/openbox.log" 2>&1 &
  e2e_track $!
  e2e_until "openbox starting" e2e_wm_running
}
e2e_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }

# e2e_start_program PROGRAM SCALE: starts the program at a whole scale factor and finds its
# window.
e2e_start_program() {
  E2E_SCALE="$2"
  mkdir -p -m 700 "$E2E_DIR/runtime"
  env -u WAYLAND_DISPLAY -u QT_SCREEN_SCALE_FACTORS QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$2" \
    XDG_RUNTIME_DIR="$E2E_DIR/runtime" "$1" >"$E2E_DIR/program.log" 2>&1 &
  E2E_PROGRAM_PID=$!
  # xdotool ends on an X error when a window it looks at is destroyed meanwhile (the frame of a
  # program just ended, which the window manager takes down): the search is made again.
  local deadline=$((SECONDS + E2E_TIMEOUT))
  E2E_WINDOW=""
  while [ -z "$E2E_WINDOW" ] && [ "$SECONDS" -lt "$deadline" ] &&
    kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; do
    E2E_WINDOW=$(timeout "$((deadline - SECONDS + 1))" xdotool search --sync --onlyvisible \
      --pid "$E2E_PROGRAM_PID" 2>"$E2E_DIR/window-search.log" | head -n 1) || true
    [ -n "$E2E_WINDOW" ] || sleep 0.05
  done
  [ -z "$E2E_WINDOW" ] || return 0
  local state=ended
  if kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; then
    state="still running"
    e2e_show_threads
  fi
  e2e_die "no window of $1 within ${E2E_TIMEOUT}s, the program $state: $(cat "$E2E_DIR/program.log")"
}

# The stacks of the program's threads, on stderr (where gdb is installed).
e2e_show_threads() {
  command -v gdb >/dev/null 2>&1 || return 0
  echo "the program's threads:" >&2
  timeout "$E2E_TIMEOUT" gdb -p "$E2E_PROGRAM_PID" -batch -nx -ex 'set pagination off' \
    -ex 'thread apply all bt' 2>&1 | grep -E '^(Thread|#)' >&2 || true
}

# e2e_shoot NAME: the window's client area as $E2E_DIR/NAME.ppm, 8 bits a sample.
e2e_shoot() {
  timeout "$E2E_TIMEOUT" import -window "$E2E_WINDOW" -depth 8 "$E2E_DIR/$1.ppm"
}

# e2e_wait_for NAME CHECKER COMMAND [ARGS...]: screenshots as NAME until `CHECKER COMMAND SCALE
# NAME.ppm ARGS...` accepts one; fails with the checker's last report at the deadline. A
# screenshot that cannot be taken (the window not shown for a moment) is tried again.
e2e_wait_for() {
  local name="$1" checker="$2" command="$3"
  shift 3
  local shot="$E2E_DIR/$name.ppm" report="$E2E_DIR/$name.check" status
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while :; do
    status=0
    if e2e_shoot "$name"; then
      "$checker" "$command" "$E2E_SCALE" "$shot" "$@" >"$report" 2>&1 || status=$?
      [ "$status" -eq 0 ] && return 0
      [ "$status" -eq 1 ] || e2e_die "checker could not run: $(cat "$report")"
    else
      echo "screenshot $name could not be taken" >"$report"
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      cat "$report" >&2
      e2e_die "$name: the picture was not as expected within ${E2E_TIMEOUT}s"
    fi
    sleep 0.2
  done
}

# e2e_wait_for_in WINDOW NAME CHECKER COMMAND [ARGS...]: e2e_wait_for on another window of the
# program (the help dialog).
e2e_wait_for_in() {
  local E2E_WINDOW="$1"
  shift
  e2e_wait_for "$@"
}

# Pointer and buttons at client pixel positions, whatever the scale factor.
e2e_pointer() {
  timeout "$E2E_TIMEOUT" xdotool mousemove --window "$E2E_WINDOW" \
    $(($1 * E2E_SCALE)) $(($2 * E2E_SCALE))
}
e2e_press() { e2e_pointer "$1" "$2" && timeout "$E2E_TIMEOUT" xdotool mousedown 1; }
e2e_release() { timeout "$E2E_TIMEOUT" xdotool mouseup 1; }

# Before keys are typed into the program: its window has the input focus.
e2e_focus_wait() { timeout "$E2E_TIMEOUT" xdotool windowfocus --sync "$E2E_WINDOW"; }

# e2e_enter_formula TEXT: replaces the whole text of the formula box and presses Enter.
e2e_enter_formula() {
  e2e_pointer 100 15
  timeout "$E2E_TIMEOUT" xdotool click 1
  e2e_focus_wait
  timeout "$E2E_TIMEOUT" xdotool key ctrl+a
  timeout "$E2E_TIMEOUT" xdotool type --delay 20 -- "$1"
  timeout "$E2E_TIMEOUT" xdotool key Return
}

# e2e_expect_clean_exit LOG: waits for the program to end and fails unless it ended with status 0
# and wrote nothing to LOG (its error output). A program that does not end is shown with the
# stacks of its threads.
e2e_expect_clean_exit() {
  local deadline=$((SECONDS + E2E_TIMEOUT)) status=0
  while kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      e2e_show_threads
      e2e_die "the program did not end within ${E2E_TIMEOUT}s"
    fi
    sleep 0.02
  done
  wait "$E2E_PROGRAM_PID" || status=$?
  E2E_PROGRAM_PID=""
  [ "$status" -eq 0 ] || e2e_die "the program ended with status $status: $(cat "$1")"
  [ ! -s "$1" ] || e2e_die "the program wrote to $(basename "$1"): $(cat "$1")"
}
