#!/usr/bin/env bash
# The keyboard's crosshair draws what the left button held at the same pixel draws. Over the graph
# of x^2, with the focus on "<": F6 takes the focus into the plot, whose ring shows; Home, five
# Page Down, 35 Right and one Left walk to column 264, the graph's point x = 1 at client pixel
# (294, 177), where the guide marks and the readout "(1 , 1)" stand exactly as the button draws
# them. Esc gives the focus back to "<" and leaves the client area as it was before F6, the ring
# gone; the button then held with the aim point on (294, 177) (the pointer at (279, 162)) gives
# the keyboard's picture but for the ring, the focus being back on "<"; a second Esc, on "<",
# ends the program with status 0.
# On X11 under openbox, at scale 1; or as a native Wayland client of Weston at the toolkit's
# scale SCALE, where the screenshots show the pointer: the keyboard's pictures are taken with the
# pointer away from the window, and the button's with the cursor's own pixels left out.
# Usage: walk_test.sh PROGRAM CHECKER x11|wayland [SCALE]
set -euo pipefail
# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
platform="$3" scale="${4:-1}"
if [ "$platform" = wayland ]; then
  # shellcheck source=tests/e2e/wayland_lib.sh
  source "$(dirname "$0")/wayland_lib.sh"
  wl_require_tools
else
  e2e_require_tools openbox xprop
fi
e2e_begin "${E2E_WORK_DIR:-$PWD/e2e_walk_${platform}_$scale}"

# The pointer away from the window, where no screenshot shows it.
park_pointer() {
  if [ "$platform" = wayland ]; then
    wl_park_pointer
  else
    timeout "$E2E_TIMEOUT" xdotool mousemove 0 0
  fi
}

program_ended() { ! kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; }

# Waits for the program to end; fails unless it ended with status 0.
expect_exit() {
  if [ "$platform" = wayland ]; then
    wl_expect_clean_exit
    return
  fi
  e2e_until "the program's end after Esc" program_ended
  local status=0
  wait "$E2E_PROGRAM_PID" || status=$?
  E2E_PROGRAM_PID=""
  [ "$status" -eq 0 ] ||
    e2e_die "the program ended with status $status: $(cat "$E2E_DIR/program.log")"
}

if [ "$platform" = wayland ]; then
  if [ "$scale" -eq 1 ]; then wl_start_weston 1024x768; else wl_start_weston 1600x1200; fi
  wl_start_program "$1" "$scale"
else
  e2e_start_xvfb 1024x768
  e2e_start_openbox
  e2e_start_program "$1" "$scale"
fi
e2e_wait_for start "$2" empty
e2e_enter_formula 'F(x)=x^2'
park_pointer
e2e_wait_for plotted "$2" parabola
# From the formula box (whose caret blinks) to "<", whose focus the pictures show.
e2e_focus_wait
timeout "$E2E_TIMEOUT" xdotool key Tab
e2e_wait_for before "$2" differs "$E2E_DIR/plotted.ppm" 269 5 284 26
before="$E2E_DIR/before.ppm"

right35=()
for ((i = 0; i < 35; i++)); do right35+=(Right); done
timeout "$E2E_TIMEOUT" xdotool key F6 Home Next Next Next Next Next "${right35[@]}" Left
e2e_wait_for keys "$2" walked "$before" 294 177
timeout "$E2E_TIMEOUT" xdotool key Escape
e2e_wait_for left "$2" whole "$before"

e2e_press 279 162
if [ "$platform" = wayland ]; then
  e2e_wait_for pressed "$2" pressed "$E2E_DIR/keys.ppm" 294 177
else
  e2e_wait_for pressed "$2" pressed "$E2E_DIR/keys.ppm"
fi
e2e_release
park_pointer
e2e_wait_for released "$2" whole "$before"

e2e_focus_wait
timeout "$E2E_TIMEOUT" xdotool key Escape
expect_exit
echo PASS
