#!/usr/bin/env bash
# The program as a native Wayland client of Weston at a whole scale factor: the empty plot, x^2
# typed and plotted, then a click where a title bar's "maximise" would be, which must leave the
# dialog alive, unmaximised and taking input (-x^2 typed and plotted); it ends, with status 0 and
# nothing on stderr, on Esc at scale 1 and on the close box at scale 2.
# Usage: wayland_test.sh PROGRAM CHECKER SCALE
set -euo pipefail
# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
# shellcheck source=tests/e2e/wayland_lib.sh
source "$(dirname "$0")/wayland_lib.sh"
scale="$3"
wl_require_tools
e2e_begin "${E2E_WORK_DIR:-$PWD/e2e_wayland_$scale}"
started=$(wl_now_ms)
if [ "$scale" -eq 1 ]; then wl_start_weston 1024x768; else wl_start_weston 1600x1200; fi
wl_start_program "$1" "$scale"
e2e_wait_for start "$2" empty
e2e_enter_formula 'F(x)=x^2'
wl_park_pointer
e2e_wait_for plotted "$2" parabola

# Maximised, the dialog would have to take the compositor's size. The keys then go to the
# formula box, which still has the focus: -x^2 at x = +-1 is row 209 + 32.
wl_title_button plotted "$WL_MAXIMISE_BOX" maximise_before
wl_click_title_button "$WL_MAXIMISE_BOX"
wl_wait_keyboard
timeout "$E2E_TIMEOUT" xdotool key ctrl+a
timeout "$E2E_TIMEOUT" xdotool type --delay 20 -- 'F(x)=-x^2'
timeout "$E2E_TIMEOUT" xdotool key Return
e2e_wait_for after_maximise "$2" dots 294 241 230 241 294 177 230 177
wl_title_button after_maximise "$WL_MAXIMISE_BOX" maximise_after
compare -metric AE "$E2E_DIR/maximise_before.png" "$E2E_DIR/maximise_after.png" null: 2>/dev/null ||
  e2e_die "the maximise button changed its picture (maximise_before.png, maximise_after.png)"

if [ "$scale" -eq 1 ]; then
  timeout "$E2E_TIMEOUT" xdotool key Escape
else
  wl_click_title_button "$WL_CLOSE_BOX"
fi
wl_expect_clean_exit
echo "PASS in $(($(wl_now_ms) - started)) ms"
