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
# private runtime directory (named E2E_WAYLAND_SOCKET, wayland-e2e by default), with Weston's
# protocol log running; returns once Weston has drawn its output and has told a client the
# pointer's position, at the very point where the X pointer stands (the output's bottom-right
# pixel).
#
# Why the pointer is kept out while Weston starts: Weston's x11 backend sets its pointer to an
# absolute position only when the X pointer enters its window, and moves it by relative steps
# from the last X position after that. It turns X positions into its own through the output's
# inverse matrix, which Weston 10 was traced to leave all zeros until the output's first repaint
# on a loaded machine: an enter handled before that repaint puts Weston's pointer at (0, 0) and its remembered X position at not-a-number, and
# every later move lands off by that much. Xvfb starts its pointer in the middle of the screen,
# inside the window, so the enter comes as soon as the window is mapped, before or after the
# first repaint as the machine's load has it. Hence the X screen is one pixel wider and taller
# than Weston's window, the X pointer waits in that margin until Weston's ground colour shows in
# its window (the first repaint is done), and only then enters.
# E2E_WESTON_EARLY_POINTER=1 leaves the X pointer inside Weston's window while it starts, as the
# X server puts it, and E2E_WESTON_PRELOAD=late_first_frame.so delays Weston's first repaint:
# together they make the enter come first on any machine, to show that the harness copes.
wl_start_weston() {
  local started
  WL_OUTPUT_WIDTH=${1%x*} WL_OUTPUT_HEIGHT=${1#*x}
  e2e_start_xvfb "$((WL_OUTPUT_WIDTH + 1))x$((WL_OUTPUT_HEIGHT + 1))"
  [ -n "${E2E_WESTON_EARLY_POINTER:-}" ] || wl_move_pointer_blind "$WL_OUTPUT_WIDTH" "$WL_OUTPUT_HEIGHT"
  started=$(wl_now_ms)
  mkdir -m 700 "$E2E_DIR/runtime"
  export XDG_RUNTIME_DIR="$E2E_DIR/runtime" WAYLAND_DISPLAY="${E2E_WAYLAND_SOCKET:-wayland-e2e}"
  # No panel, no screen lock, no on-screen keyboard, no fading: only the program's window, on a
  # grey ground, where Weston's scene graph says it is. No key repeat: the client repeats a key
  # whose release comes late, which on a loaded machine changes what a test typed.
  printf '%s\n' '[core]' 'idle-time=0' '[shell]' 'panel-position=none' 'locking=false' \
    'background-color=0xff808080' 'animation=none' 'close-animation=none' \
    'startup-animation=none' 'focus-animation=none' '[input-method]' 'path=' \
    '[keyboard]' 'repeat-rate=0' >"$E2E_DIR/weston.ini"
  env ${E2E_WESTON_PRELOAD:+LD_PRELOAD="$E2E_WESTON_PRELOAD"} \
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
  E2E_WINDOW=$(timeout "$E2E_TIMEOUT" xdotool search --sync --onlyvisible --class weston |
    head -n 1) || true
  [ -n "$E2E_WINDOW" ] || e2e_die "Weston has no output window on the X screen"
  # The keys reach Weston's seat while its output window has the X input focus.
  timeout "$E2E_TIMEOUT" xdotool windowfocus --sync "$E2E_WINDOW"
  e2e_until "Weston's ground colour in its output window" wl_output_drawn
  wl_log_start
  # Out to the margin (a leave, where the pointer was inside), then in: an enter handled after
  # the first repaint. The pointer's picture lies down and right of its hot spot: in the corner
  # it shows nowhere.
  wl_move_pointer_blind "$WL_OUTPUT_WIDTH" "$WL_OUTPUT_HEIGHT"
  wl_park_pointer
  echo "Weston ready after $(($(wl_now_ms) - started)) ms"
}

# True once Weston's ground colour shows in its output window, at one of two points too far
# apart for Weston's pointer picture to cover both.
wl_output_drawn() {
  local quarter x y
  for quarter in 1 3; do
    x=$((WL_OUTPUT_WIDTH * quarter / 4)) y=$((WL_OUTPUT_HEIGHT * quarter / 4))
    timeout "$E2E_TIMEOUT" import -window "$E2E_WINDOW" -depth 8 -crop "1x1+$x+$y" txt:- \
      2>/dev/null | grep -q '#808080' && return 0
  done
  return 1
}

# Weston's log of every client's protocol messages, from wl_start_weston on: what the pointer
# and the keyboard told the clients, and what the program asked of the compositor.
WL_LOG=""
wl_log_start() {
  WL_LOG="$E2E_DIR/protocol.log"
  : >"$WL_LOG"
  weston-debug -o "$WL_LOG" proto >/dev/null 2>&1 &
  e2e_track $!
  # The tool's own first request is logged once it takes part.
  e2e_until "Weston's protocol log" test -s "$WL_LOG"
}

# The lines of the log so far: a mark, after which a wait reads what came of its step.
wl_log_lines() { wc -l <"$WL_LOG"; }

# wl_pointer_events MARK: every pointer position Weston gave a client after line MARK of its
# log, one "x y" a line, in the coordinates of the surface under the pointer (the compositor's
# logical pixels). A line still being written (no closing bracket yet) is left for later.
wl_pointer_events() {
  tail -n +"$(($1 + 1))" "$WL_LOG" | awk '
    / ev wl_pointer@[0-9]+\.(enter|motion)\(.*\)$/ {
      sub(/\)$/, ""); n = split($0, f, ", "); print f[n - 1], f[n] }'
}

# The top-left corners of the surfaces Weston shows, the pointer's own picture left out, one
# "x y" a line in logical pixels.
wl_surface_origins() {
  timeout "$E2E_TIMEOUT" weston-debug scene-graph 2>/dev/null | awk '
    /^\t*View / { cursor = index($0, "role wl_pointer-cursor") > 0 }
    !cursor && /position:/ { gsub(/[(),]/, " "); print $2, $3 }'
}

# wl_pointer_seen MARK X Y OLD_X OLD_Y: true once Weston has given a client the position (X, Y)
# (output pixels) after line MARK of its log, on any surface it shows. A position where the
# pointer stood before (OLD_X, OLD_Y: a window mapped or closed under it) is passed over; any
# other means that Weston's pointer and the X pointer disagree, and the test fails at once.
wl_pointer_seen() {
  local events origins verdict
  events=$(wl_pointer_events "$1")
  [ -n "$events" ] || return 1
  origins=$(wl_surface_origins)
  verdict=$(awk -v x="$2" -v y="$3" -v old_x="${4:--1e9}" -v old_y="${5:--1e9}" \
    -v s="$WL_OUTPUT_SCALE" -v origins="$origins" '
    function at(px, py, ex, ey,   i, o) {
      for (i = 1; i <= n; i++) {
        split(list[i], o, " ")
        if ((px + o[1] - ex / s) ^ 2 < 1e-4 && (py + o[2] - ey / s) ^ 2 < 1e-4) return 1
      }
      return 0
    }
    BEGIN { n = split(origins, list, "\n") }
    at($1, $2, x, y) { print "seen"; exit }
    at($1, $2, old_x, old_y) { next }
    { print "elsewhere " $1 " " $2; exit }' <<<"$events")
  case "$verdict" in
    seen) return 0 ;;
    elsewhere*)
      e2e_die "Weston's pointer and the X pointer disagree: the X pointer went to ($2, $3)," \
        "Weston gave a client (${verdict#elsewhere }) on a surface at none of the corners" \
        "($(tr '\n' ';' <<<"$origins")) at scale $WL_OUTPUT_SCALE"
      ;;
  esac
  return 1
}

# Where the harness last put the X pointer: "x y" in output pixels.
WL_POINTER=""

# wl_move_pointer X Y: the X pointer to (X, Y) in output pixels; returns once Weston has given
# the client under it that position. Where the pointer stands already nothing moves and there
# is nothing to wait for.
wl_move_pointer() {
  [ "$1 $2" != "$WL_POINTER" ] || return 0
  local mark old
  mark=$(wl_log_lines)
  read -r -a old <<<"${WL_POINTER:-}"
  timeout "$E2E_TIMEOUT" xdotool mousemove "$1" "$2"
  WL_POINTER="$1 $2"
  e2e_until "no pointer event from Weston at ($1, $2)" wl_pointer_seen "$mark" "$1" "$2" "${old[@]}"
}

# wl_move_pointer_blind X Y: the same move, where Weston tells no client of it (a window dragged
# by its bar, a menu holding the pointer while it moves over another client's surface).
wl_move_pointer_blind() {
  timeout "$E2E_TIMEOUT" xdotool mousemove "$1" "$2"
  WL_POINTER="$1 $2"
}

# wl_keyboard_on TITLE: true once the program's window with that title has Weston's keyboard
# focus, as the protocol log says: the last keyboard enter or leave it sent is an enter on that
# window's surface. The surface is known by the requests that made it a titled top-level.
wl_keyboard_on() {
  awk -v title="\"$1\")" '
    { if (!match($0, / client [^ ]+ /)) next; c = substr($0, RSTART + 8, RLENGTH - 9) }
    # A client that connects asks for its first registry; its address may be an ended one'"'"'s.
    / rq wl_display@1\.get_registry\(new id wl_registry@2\)/ {
      generation[c]++; if (index(focus, c "#") == 1) focus = "" }
    { c = c "#" generation[c] }
    / rq xdg_wm_base@[0-9]+\.get_xdg_surface\(/ {
      match($0, /xdg_surface@[0-9]+/); xs = substr($0, RSTART, RLENGTH)
      match($0, /wl_surface@[0-9]+\)/); surface[c, xs] = substr($0, RSTART, RLENGTH - 1) }
    / rq xdg_surface@[0-9]+\.get_toplevel\(/ {
      match($0, /xdg_surface@[0-9]+/); xs = substr($0, RSTART, RLENGTH)
      match($0, /xdg_toplevel@[0-9]+\)/); top[c, substr($0, RSTART, RLENGTH - 1)] = surface[c, xs] }
    / rq xdg_toplevel@[0-9]+\.set_title\(/ {
      match($0, /xdg_toplevel@[0-9]+/); t = substr($0, RSTART, RLENGTH)
      titled[c, top[c, t]] = (index($0, ".set_title(" title) > 0) }
    / rq wl_surface@[0-9]+\.destroy\(\)/ {
      match($0, /wl_surface@[0-9]+/); titled[c, substr($0, RSTART, RLENGTH)] = 0 }
    / ev wl_keyboard@[0-9]+\.enter\(/ {
      match($0, /wl_surface@[0-9]+/); focus = (c SUBSEP substr($0, RSTART, RLENGTH)) }
    / ev wl_keyboard@[0-9]+\.leave\(/ { focus = "" }
    END { exit !(focus != "" && titled[focus]) }' "$WL_LOG"
}

# wl_wait_keyboard [TITLE]: waits until the program's window titled TITLE (the main dialog's
# blank by default) has the keyboard focus, before keys are typed into it.
wl_wait_keyboard() {
  e2e_until "the keyboard focus on the window '${1- }'" wl_keyboard_on "${1- }"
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
# window; returns once the program has been told.
e2e_pointer() {
  wl_find_window || e2e_die "the program's window is gone"
  wl_move_pointer $((WL_CLIENT[0] + $1 * E2E_SCALE)) $((WL_CLIENT[1] + $2 * E2E_SCALE))
}

# Before keys are typed into the main dialog: the X focus on Weston's window, and Weston's
# keyboard focus on the dialog.
e2e_focus_wait() {
  timeout "$E2E_TIMEOUT" xdotool windowfocus --sync "$E2E_WINDOW"
  wl_wait_keyboard
}

wl_park_pointer() { wl_move_pointer $((WL_OUTPUT_WIDTH - 1)) $((WL_OUTPUT_HEIGHT - 1)); }

# wl_click_title_button OFFSET: a click on the title-bar button centred OFFSET left of the right
# edge; the pointer then goes back to its corner.
wl_click_title_button() {
  wl_find_window || e2e_die "the program's window is gone"
  wl_move_pointer $((WL_FRAME[2] - $1 * E2E_SCALE)) $((WL_FRAME[1] + WL_TITLE_BAR * E2E_SCALE / 2))
  timeout "$E2E_TIMEOUT" xdotool click 1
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
wl_expect_clean_exit() { e2e_expect_clean_exit "$E2E_DIR/program.err"; }
