#!/usr/bin/env bash
# Closing the program as a native Wayland client of Weston, again and again: by the close box,
# by Esc, and by Esc after HELP was opened and closed, each ROUNDS times (default 20, enough to
# catch a hang that comes once in 20 closings). Each closing must end the process, with status 0
# and nothing on stderr. A process that does not end fails the test with its threads' stacks.
# Usage: wayland_exit_test.sh PROGRAM CHECKER [ROUNDS]
set -euo pipefail
# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
# shellcheck source=tests/e2e/wayland_lib.sh
source "$(dirname "$0")/wayland_lib.sh"
wl_require_tools gdb
e2e_begin "${E2E_WORK_DIR:-$PWD/e2e_wayland_exit}"
rounds="${3:-20}"
started=$(wl_now_ms)
wl_start_weston 1024x768

# Esc in HELP closes HELP; the main dialog then has the keyboard again.
close_after_help() {
  e2e_pointer 495 409
  timeout "$E2E_TIMEOUT" xdotool click 1
  wl_park_pointer
  wl_wait_keyboard HELP
  timeout "$E2E_TIMEOUT" xdotool key Escape
  wl_wait_keyboard
  timeout "$E2E_TIMEOUT" xdotool key Escape
}
close_esc() {
  wl_wait_keyboard
  timeout "$E2E_TIMEOUT" xdotool key Escape
}
close_box() { wl_click_title_button "$WL_CLOSE_BOX"; }

for ((round = 1; round <= rounds; round++)); do
  for way in box esc after_help; do
    wl_start_program "$1" 1
    "close_$way"
    wl_expect_clean_exit
  done
done
echo "PASS: $((rounds * 3)) closings in $(($(wl_now_ms) - started)) ms"
