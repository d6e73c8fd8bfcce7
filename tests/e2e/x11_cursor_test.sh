#!/usr/bin/env bash
# The crosshair cursor on X11 at a whole scale factor: the picture the X server shows for the
# pointer over the plot (which screenshots leave out, so it is laid back onto the shot at the
# pointer less its hotspot) is centred on the aim point.
# Usage: x11_cursor_test.sh PROGRAM CHECKER FRAME_CHECKER X11_CURSOR SCALE
set -euo pipefail
# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
e2e_require_tools convert xwininfo
x11_cursor="$4"
e2e_begin "${E2E_WORK_DIR:-$PWD/e2e_x11_cursor_$5}"
if [ "$5" -eq 1 ]; then e2e_start_xvfb 1024x768; else e2e_start_xvfb 1600x1200; fi
e2e_start_program "$1" "$5"
e2e_wait_for start "$2" empty

# e2e_shoot NAME, with the cursor laid onto the client area where the server shows it.
e2e_shoot() {
  local corner origin cx cy wx wy
  timeout "$E2E_TIMEOUT" import -window "$E2E_WINDOW" -depth 8 "$E2E_DIR/$1.bare.ppm" || return 1
  corner=$("$x11_cursor" "$E2E_DIR/$1.pam") || return 1
  origin=$(xwininfo -id "$E2E_WINDOW" | awk '/Absolute upper-left X/ {x = $4}
    /Absolute upper-left Y/ {print x, $4}')
  read -r cx cy <<<"$corner"
  read -r wx wy <<<"$origin"
  convert "$E2E_DIR/$1.bare.ppm" "$E2E_DIR/$1.pam" \
    -geometry "$(printf '%+d%+d' $((cx - wx)) $((cy - wy)))" -composite -depth 8 "$E2E_DIR/$1.ppm"
}

# The aim point is the pointer's position plus 15 client pixels each way.
e2e_pointer 85 85
e2e_wait_for crosshair "$3" crosshair 100 100
timeout "$E2E_TIMEOUT" xdotool mousedown 1
e2e_wait_for held "$2" marked 100 100
timeout "$E2E_TIMEOUT" xdotool mouseup 1
echo PASS
