#!/usr/bin/env bash
# The title bars the program draws as a native Wayland client of Weston, at the toolkit's scale
# factor and at Weston's own: the main dialog's bar has the minimise and the close box, HELP's
# the close box alone, and the client area lies right under the bar. A click where a maximise
# box (or, on HELP, a minimise box) would be does nothing: the window neither moves nor leaves
# its size, and HELP stays up, so that its close box ends it and the main dialog takes input
# again; nor does the main dialog's minimise box while HELP runs. Close in HELP's window menu
# ends it as its close box does. A drag on the bar moves the window with the pointer; the close box ends the program
# cleanly; the minimise box hides the main dialog, and the program runs on.
# Usage: wayland_title_bar_test.sh PROGRAM CHECKER FRAME_CHECKER QT_SCALE WESTON_SCALE
set -euo pipefail
# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
WL_OUTPUT_SCALE="$5"
# shellcheck source=tests/e2e/wayland_lib.sh
source "$(dirname "$0")/wayland_lib.sh"
wl_require_tools
e2e_begin "${E2E_WORK_DIR:-$PWD/e2e_wayland_title_bar_$4_$5}"
if [ $(($4 * $5)) -eq 1 ]; then wl_start_weston 1024x768; else wl_start_weston 1600x1200; fi

# HELP's window (caption "HELP") from Weston's scene graph, in output pixels: left top right
# bottom; nothing while it is not mapped. In a subshell, so the main dialog's WL_FRAME stays.
help_frame() (
  WL_WINDOW_TITLE=HELP wl_find_window && echo "${WL_FRAME[*]}"
)

# bar_has NAME N LEFT TOP RIGHT BOTTOM: a screenshot whose title bar (the top of that window)
# shows N caption buttons.
bar_has() {
  local name="$1" n="$2" left="$3" top="$4" right="$5"
  e2e_shoot "$name" || return 1
  convert "$E2E_DIR/$name.png" -crop "$((right - left))x$((WL_TITLE_BAR * E2E_SCALE))+$left+$top" \
    +repage -depth 8 "$E2E_DIR/${name}_bar.ppm"
  "$FRAME_CHECK" buttons "$E2E_SCALE" "$E2E_DIR/${name}_bar.ppm" "$n" >"$E2E_DIR/$name.check"
}

menu_shown() {
  timeout "$E2E_TIMEOUT" weston-debug scene-graph 2>/dev/null |
    grep -q "role xdg_popup, PID $E2E_PROGRAM_PID,"
}
frame_is() { wl_find_window && [ "${WL_FRAME[*]}" = "$*" ]; }
help_gone() { ! help_frame >/dev/null; }
main_gone() { ! wl_find_window; }

FRAME_CHECK="$3"
wl_start_program "$1" "$4"
s="$E2E_SCALE"
e2e_wait_for start "$2" empty
e2e_until "the main dialog's bar did not show two buttons" bar_has main 2 "${WL_FRAME[@]}"

# Where a maximise box would be: nothing changes, and the keys still reach the formula box.
before="${WL_FRAME[*]}"
wl_click_title_button "$WL_MAXIMISE_BOX"
e2e_enter_formula 'F(x)=x^2'
wl_park_pointer
e2e_wait_for plotted "$2" parabola
frame_is "$before" || e2e_die "the window moved or changed size: ${WL_FRAME[*]}, was $before"

# A drag on the bar: the pointer creeps on until the compositor has taken up the move the
# program asked for (while it moves the window, Weston tells the program nothing of the pointer);
# then the window keeps its offset to the pointer from where the button went down, so that it
# ends where it was plus the pointer's whole travel.
x=$((WL_FRAME[0] + 150 * s)) y=$((WL_FRAME[1] + 12 * s))
wl_move_pointer "$x" "$y"
timeout "$E2E_TIMEOUT" xdotool mousedown 1
step=0 deadline=$((SECONDS + E2E_TIMEOUT))
until ! frame_is "$before"; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_die "a drag on the title bar does not move the window"
  [ "$step" -ge 100 ] || step=$((step + 1))
  wl_move_pointer_blind $((x + step * WL_OUTPUT_SCALE)) $((y + step * WL_OUTPUT_SCALE))
done
travel_x=$((step * WL_OUTPUT_SCALE + 60)) travel_y=$((step * WL_OUTPUT_SCALE + 40))
wl_move_pointer_blind $((x + travel_x)) $((y + travel_y))
timeout "$E2E_TIMEOUT" xdotool mouseup 1
wl_park_pointer
read -r -a start <<<"$before"
e2e_until "the window did not end where the pointer took it" frame_is \
  $((start[0] + travel_x)) $((start[1] + travel_y)) $((start[2] + travel_x)) $((start[3] + travel_y))
e2e_wait_for moved "$2" parabola

# HELP: the close box alone; where its minimise box would be, nothing.
e2e_pointer 495 409
timeout "$E2E_TIMEOUT" xdotool click 1
wl_park_pointer
e2e_until "no HELP window" help_frame
read -r -a help <<<"$(help_frame)"
e2e_until "HELP's bar did not show one button" bar_has help 1 "${help[@]}"
# The main dialog's bar is blocked while HELP runs: its minimise box must not hide it.
wl_click_title_button "$WL_MINIMISE_BOX"
wl_move_pointer $((help[2] - WL_MINIMISE_BOX * s)) $((help[1] + 12 * s))
timeout "$E2E_TIMEOUT" xdotool click 1
wl_move_pointer $((help[2] - WL_CLOSE_BOX * s)) $((help[1] + 12 * s))
timeout "$E2E_TIMEOUT" xdotool click 1
wl_park_pointer
e2e_until "HELP's close box did not end it" help_gone
# The main dialog is still shown and takes input again: -x^2 at x = +-1 is row 209 + 32.
e2e_enter_formula 'F(x)=-x^2'
wl_park_pointer
e2e_wait_for after_help "$2" dots 294 241 230 241 294 177 230 177

# HELP's window menu (a right press on its bar) closes it too.
e2e_pointer 495 409
timeout "$E2E_TIMEOUT" xdotool click 1
e2e_until "no HELP window" help_frame
read -r -a help <<<"$(help_frame)"
wl_move_pointer $((help[0] + 100 * s)) $((help[1] + 12 * s))
timeout "$E2E_TIMEOUT" xdotool click 3
e2e_until "no window menu" menu_shown
# The menu holds the pointer: Weston tells no client of a move over the ground.
wl_move_pointer_blind $((WL_OUTPUT_WIDTH - 1)) $((WL_OUTPUT_HEIGHT - 1))
timeout "$E2E_TIMEOUT" xdotool key c
e2e_until "Close in HELP's window menu did not end it" help_gone
wl_click_title_button "$WL_CLOSE_BOX"
wl_expect_clean_exit

# The minimise box hides the main dialog; the program runs on.
wl_start_program "$1" "$4"
e2e_wait_for start_again "$2" empty
wl_click_title_button "$WL_MINIMISE_BOX"
e2e_until "the minimise box did not hide the main dialog" main_gone
kill -0 "$E2E_PROGRAM_PID" 2>/dev/null || e2e_die "the program ended on minimising"
echo PASS
