# shellcheck shell=bash
# Wayland steps for the end-to-end tests, on top of e2e_lib.sh (source that first): Weston's x11
# backend inside our own Xvfb server, so that xdotool's input reaches Weston's seat; the program
# as a native Wayland client with no X display to fall back to; its window found in Weston's scene
# graph; screenshots of the whole output with weston-screenshooter, cut to the client area.
# Weston's output window lies at the top-left of the X screen, so X screen and Weston coordinates
# agree.

E2E_WESTON_PID=""
# Weston's own scale factor (--scale); the output and every position below are in output pixels.
WL_OUTPUT_SCALE="${WL_OUTPUT_SCALE:-1}"
WL_OUTPUT_WIDTH=0
WL_OUTPUT_HEIGHT=0
WL_FRAME=()   # the program's surface, title bar included: left top right bottom (exclusive)
WL_CLIENT=()  # its client area, the same way
# The program draws its own title bar on Wayland, without a border, in the toolkit's pixels
# (times the scale factor on the output): 24 high, with buttons 22 x 18 centred 12 below the
# top, the close box centred 13 and the minimise box 37 left of the right edge; a maximise box
# would stand at 61, where the bar has none.
WL_BORDER=0
WL_TITLE_BAR=24
# shellcheck disable=SC2034 # the test scripts name the buttons
WL_CLOSE_BOX=13 WL_MINIMISE_BOX=37 WL_MAXIMISE_BOX=61

wl_require_tools() {
  e2e_require_tools weston weston-screenshooter weston-debug convert compare
}

# Milliseconds since the epoch, for the timings the test reports.
wl_now_ms() { date +%s%3N; }

# wl_start_weston WIDTHxHEIGHT: Xvfb and Weston with an output of that size, on a socket in a
# private runtime directory; returns once Weston's socket and output window exist.
wl_start_weston() {
  local started
  e2e_start_xvfb "$1"
  started=$(wl_now_ms)
  WL_OUTPUT_WIDTH=${1%x*} WL_OUTPUT_HEIGHT=${1#*x}
  mkdir -m 700 "$E2E_DIR/runtime"
  export XDG_RUNTIME_DIR="$E2E_DIR/runtime" WAYLAND_DISPLAY=wayland-e2e
  # No panel, no screen lock, no on-screen keyboard, no fading: only the program's window, on a
  # grey ground, where Weston's scene graph says it is. No key repeat: the client repeats a key
  # whose release comes late, which on a loaded machine changes what a test typed.
  printf '%s\n' '[core]' 'idle-time=0' '[shell]' 'panel-position=none' 'locking=false' \
    'background-color=0xff808080' 'animation=none' 'close-animation=none' \
    'startup-animation=none' 'focus-animation=none' '[input-method]' 'path=' \
    '[keyboard]' 'repeat-rate=0' >"$E2E_DIR/weston.ini"
  weston --backend=x11-backend.so --use-pixman --debug --scale="$WL_OUTPUT_SCALE" \
    --width=$((WL_OUTPUT_WIDTH / WL_OUTPUT_SCALE)) --height=$((WL_OUTPUT_HEIGHT / WL_OUTPUT_SCALE)) \
    --socket="$WAYLAND_DISPLAY" --config="$E2E_DIR/weston.ini" \
    --log="$E2E_DIR/weston.log" >"$E2E_DIR/weston.out" 2>&1 &
  E2E_WESTON_PID=$!
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; do
    kill -0 "$E2E_WESTON_PID" 2>/dev/null || e2e_die "Weston did not start: $(cat "$E2E_DIR/weston.log")"
    [ "$SECONDS" -lt "$deadline" ] || e2e_die "Weston made no socket within ${E2E_TIMEOUT}s"
    sleep 0.01
  done
  echo "Weston ready after $(($(wl_now_ms) - started)) ms"
  E2E_WINDOW=$(timeout "$E2E_TIMEOUT" xdotool search --sync --onlyvisible --class weston |
    head -n 1) || true
  [ -n "$E2E_WINDOW" ] || e2e_die "Weston has no output window on the X screen"
  # The keys reach Weston's seat while its output window has the X input focus.
  timeout "$E2E_TIMEOUT" xdotool windowfocus --sync "$E2E_WINDOW"
  # The pointer's picture lies down and right of its hot spot: in the corner it shows nowhere.
  timeout "$E2E_TIMEOUT" xdotool mousemove $((WL_OUTPUT_WIDTH - 1)) $((WL_OUTPUT_HEIGHT - 1))
}

# Reads the program's window from Weston's scene graph into WL_FRAME and WL_CLIENT: the topmost
# one, or the one titled $WL_WINDOW_TITLE when that is set (the main dialog's title is a blank);
# fails while there is no such mapped top-level window with an opaque (painted) client area. The
# client area is taken as the surface less the title bar.
wl_find_window() {
  local graph
  graph=$(timeout "$E2E_TIMEOUT" weston-debug scene-graph 2>/dev/null) || return 1
  read -r -a WL_FRAME <<<"$(awk -v pid="PID $E2E_PROGRAM_PID," -v title="${WL_WINDOW_TITLE-}" '
    /^\t*View / { mine = index($0, "role xdg_toplevel") && index($0, pid) &&
                   (title == "" || index($0, "window \047" title "\047 of")) }
    mine && /position:/ { frame = $0 }
    mine && /opaque:|fully opaque/ { print frame; exit }' <<<"$graph" | tr -c '0-9\n' ' ')"
  [ ${#WL_FRAME[@]} -eq 4 ] || return 1
  local i
  for i in 0 1 2 3; do WL_FRAME[i]=$((WL_FRAME[i] * WL_OUTPUT_SCALE)); done
  WL_CLIENT=($((WL_FRAME[0] + WL_BORDER)) $((WL_FRAME[1] + WL_TITLE_BAR * E2E_SCALE))
    $((WL_FRAME[2] - WL_BORDER)) $((WL_FRAME[3] - WL_BORDER)))
}

# wl_views: the program's views in Weston's scene graph, topmost first, one a line: its role,
# its surface's id and its title ("xdg_toplevel 16 HELP", "xdg_popup 40 ").
wl_views() {
  timeout "$E2E_TIMEOUT" weston-debug scene-graph 2>/dev/null | awk -v pid="PID $E2E_PROGRAM_PID," '
    /^\t*View / && index($0, pid) {
      match($0, /role [^,]*/); role = substr($0, RSTART + 5, RLENGTH - 5)
      match($0, /surface ID [0-9]*/); id = substr($0, RSTART + 11, RLENGTH - 11)
      title = ""
      if (match($0, /window \047[^\047]*\047/)) title = substr($0, RSTART + 8, RLENGTH - 9)
      print role, id, title
    }'
}

# Weston's log of every client's protocol messages, in $E2E_DIR/protocol.log from
# wl_protocol_start on, to wait for what the program asked of the compositor; wl_protocol_stop
# ends it.
WL_PROTOCOL_PID=""
wl_protocol_start() {
  local log="$E2E_DIR/protocol.log"
  : >"$log"
  weston-debug -o "$log" proto >/dev/null 2>&1 &
  WL_PROTOCOL_PID=$!
  e2e_track "$WL_PROTOCOL_PID"
  # The tool's own first request is logged once it takes part.
  e2e_until "Weston's protocol log" test -s "$log"
}
wl_protocol_stop() {
  e2e_stop "$WL_PROTOCOL_PID"
  WL_PROTOCOL_PID=""
}

# wl_start_program PROGRAM SCALE: the program at a whole scale factor (QT_SCALE_FACTOR, times
# Weston's own), as a Wayland session starts it (no platform named, no X display); returns once
# its window is mapped with its client area.
wl_start_program() {
  E2E_SCALE=$(($2 * WL_OUTPUT_SCALE))
  local started
  started=$(wl_now_ms)
  env -u DISPLAY -u QT_QPA_PLATFORM -u QT_SCREEN_SCALE_FACTORS -u WAYLAND_SOCKET \
    XDG_SESSION_TYPE=wayland QT_SCALE_FACTOR="$2" "$1" >"$E2E_DIR/program.out" \
    2>"$E2E_DIR/program.err" &
  E2E_PROGRAM_PID=$!
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until wl_find_window; do
    kill -0 "$E2E_PROGRAM_PID" 2>/dev/null || e2e_die "$1 ended at start: $(cat "$E2E_DIR/program.err")"
    [ "$SECONDS" -lt "$deadline" ] || e2e_die "no window of $1 in Weston within ${E2E_TIMEOUT}s"
    sleep 0.02
  done
  echo "window shown after $(($(wl_now_ms) - started)) ms"
}

# e2e_shoot NAME, for Weston: the whole output as $E2E_DIR/NAME.png, and the client area cut
# from it as NAME.ppm (8 bits a sample), as e2e_wait_for expects.
e2e_shoot() {
  if ! wl_find_window; then
    kill -0 "$E2E_PROGRAM_PID" 2>/dev/null || e2e_die "the program ended: $(cat "$E2E_DIR/program.err")"
    return 1
  fi
  local dir="$E2E_DIR/shooter" shot
  rm -rf "$dir" && mkdir "$dir"
  (cd "$dir" && timeout "$E2E_TIMEOUT" weston-screenshooter >/dev/null 2>&1) || return 1
  shot=$(find "$dir" -name '*.png' | head -n 1)
  [ -n "$shot" ] || return 1
  mv "$shot" "$E2E_DIR/$1.png"
  echo "${WL_FRAME[*]}" >"$E2E_DIR/$1.frame"
  convert "$E2E_DIR/$1.png" -crop "$((WL_CLIENT[2] - WL_CLIENT[0]))x$((WL_CLIENT[3] - WL_CLIENT[1]))+${WL_CLIENT[0]}+${WL_CLIENT[1]}" \
    +repage -depth 8 "$E2E_DIR/$1.ppm"
}

# The pointer at a client pixel position, whatever the scale factor and wherever Weston put the
# window.
e2e_pointer() {
  wl_find_window || e2e_die "the program's window is gone"
  timeout "$E2E_TIMEOUT" xdotool mousemove $((WL_CLIENT[0] + $1 * E2E_SCALE)) \
    $((WL_CLIENT[1] + $2 * E2E_SCALE))
}

wl_park_pointer() {
  timeout "$E2E_TIMEOUT" xdotool mousemove $((WL_OUTPUT_WIDTH - 1)) $((WL_OUTPUT_HEIGHT - 1))
}

# wl_click_title_button OFFSET: a click on the title-bar button centred OFFSET left of the right
# edge; the pointer then goes back to its corner.
wl_click_title_button() {
  wl_find_window || e2e_die "the program's window is gone"
  timeout "$E2E_TIMEOUT" xdotool mousemove $((WL_FRAME[2] - $1 * E2E_SCALE)) \
    $((WL_FRAME[1] + WL_TITLE_BAR * E2E_SCALE / 2)) click 1
  wl_park_pointer
}

# wl_title_button SHOT OFFSET OUT: the 18 x 18 square (times the scale) of that title-bar
# button, cut from the output screenshot SHOT.png where the window was when it was taken.
wl_title_button() {
  local frame s="$E2E_SCALE"
  read -r -a frame <"$E2E_DIR/$1.frame"
  convert "$E2E_DIR/$1.png" -crop "$((18 * s))x$((18 * s))+$((frame[2] - ($2 + 9) * s))+$((frame[1] + 3 * s))" \
    +repage "$E2E_DIR/$3.png"
}

# Waits for the program to end and fails unless it ended with status 0 and wrote nothing to
# its error output.
wl_expect_clean_exit() {
  local deadline=$((SECONDS + E2E_TIMEOUT)) status=0
  while kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_die "the program did not end within ${E2E_TIMEOUT}s"
    sleep 0.02
  done
  wait "$E2E_PROGRAM_PID" || status=$?
  E2E_PROGRAM_PID=""
  [ "$status" -eq 0 ] || e2e_die "the program ended with status $status: $(cat "$E2E_DIR/program.err")"
  [ ! -s "$E2E_DIR/program.err" ] || e2e_die "the program wrote to stderr: $(cat "$E2E_DIR/program.err")"
}
