#!/usr/bin/env bash
# The monkey (monkey_lib.sh) on the program as a Wayland client of Weston, with a sound server of
# its own that it kills and starts again: afterwards x^2 must plot exactly as on a fresh start,
# and Esc must end the program with status 0 and nothing on stderr.
# Usage: wayland_monkey_test.sh PROGRAM CHECKER
set -euo pipefail
# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
# shellcheck source=tests/e2e/wayland_lib.sh
source "$(dirname "$0")/wayland_lib.sh"
# shellcheck source=tests/e2e/sound_lib.sh
source "$(dirname "$0")/sound_lib.sh"
# shellcheck source=tests/e2e/monkey_lib.sh
source "$(dirname "$0")/monkey_lib.sh"
wl_require_tools
snd_require_tools
mk_begin "${E2E_WORK_DIR:-$PWD/e2e_wayland_monkey}"
wl_start_weston 1024x768
wl_start_program "$1" 1
# Pointer positions are the main dialog's client pixels, even while the help dialog lies over it.
WL_WINDOW_TITLE=' '
e2e_wait_for start "$2" empty

mk_popup_open() { wl_views | grep -q '^xdg_popup '; }
mk_help_open() { wl_views | grep -q ' HELP$'; }
# The popup holds the pointer: Weston tells no client of a move over the ground.
mk_click_beside() {
  wl_move_pointer_blind $((WL_OUTPUT_WIDTH - 2)) $((WL_OUTPUT_HEIGHT - 2))
  timeout "$E2E_TIMEOUT" xdotool click 1
}
mk_help_click() { WL_WINDOW_TITLE=HELP click_at "$@"; }
mk_wait_keyboard() { wl_wait_keyboard ' '; }
mk_wait_help_keyboard() { wl_wait_keyboard HELP; }
mk_park_pointer() { wl_park_pointer; }
mk_expect_clean_exit() { wl_expect_clean_exit; }
mk_run "$2"
