#!/usr/bin/env bash
# The crosshair cursor as a native Wayland client of Weston: with the pointer over the plot, the
# centre of the cursor's picture, taken from Weston's screenshot (which shows the pointer), is
# the aim point, whether the scale factor is the toolkit's (QT_SCALE_FACTOR) or Weston's own;
# and with the left button held the guide lines and the readout mark that same point.
# Usage: wayland_cursor_test.sh PROGRAM CHECKER FRAME_CHECKER QT_SCALE WESTON_SCALE
set -euo pipefail
# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
WL_OUTPUT_SCALE="$5"
# shellcheck source=tests/e2e/wayland_lib.sh
source "$(dirname "$0")/wayland_lib.sh"
wl_require_tools
e2e_begin "${E2E_WORK_DIR:-$PWD/e2e_wayland_cursor_$4_$5}"
if [ $(($4 * $5)) -eq 1 ]; then wl_start_weston 1024x768; else wl_start_weston 1600x1200; fi
wl_start_program "$1" "$4"
e2e_wait_for start "$2" empty

# The aim point is the pointer's position plus 15 client pixels each way; (100, 100) lies on the
# white plot, away from the axes.
e2e_pointer 85 85
e2e_wait_for crosshair "$3" crosshair 100 100
timeout "$E2E_TIMEOUT" xdotool mousedown 1
e2e_wait_for held "$2" marked 100 100
timeout "$E2E_TIMEOUT" xdotool mouseup 1
wl_park_pointer
timeout "$E2E_TIMEOUT" xdotool key Escape
wl_expect_clean_exit
echo PASS
