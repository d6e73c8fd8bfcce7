#!/usr/bin/env bash
# The monkey (monkey_lib.sh) on the program on X11 under openbox, with a sound server of its own
# that it kills and starts again: afterwards x^2 must plot exactly as on a fresh start, and Esc
# must end the program with status 0 and nothing on its output or error output.
# Usage: x11_monkey_test.sh PROGRAM CHECKER
set -euo pipefail
# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
# shellcheck source=tests/e2e/sound_lib.sh
source "$(dirname "$0")/sound_lib.sh"
# shellcheck source=tests/e2e/monkey_lib.sh
source "$(dirname "$0")/monkey_lib.sh"
e2e_require_tools openbox xprop
snd_require_tools
mk_begin "${E2E_WORK_DIR:-$PWD/e2e_x11_monkey}"
e2e_start_xvfb 1024x768
e2e_start_openbox
e2e_start_program "$1" 1
e2e_wait_for start "$2" empty
main_window="$E2E_WINDOW"

# The program's windows on the screen: the main dialog, the help dialog (titled HELP), and any
# other is a popup (a drop-down or a menu, which the toolkit maps without the window manager).
mk_windows() {
  timeout "$E2E_TIMEOUT" xdotool search --onlyvisible --pid "$E2E_PROGRAM_PID" || true
}
mk_help_window() {
  timeout "$E2E_TIMEOUT" xdotool search --all --onlyvisible --pid "$E2E_PROGRAM_PID" \
    --name '^HELP$' | head -n 1 || true
}
mk_popup_open() {
  local help
  help=$(mk_help_window)
  mk_windows | grep -vx -e "$main_window" ${help:+-e "$help"} | grep -q .
}
mk_help_open() { [ -n "$(mk_help_window)" ]; }
# The popup holds the pointer: a click anywhere beside it closes it.
mk_click_beside() { timeout "$E2E_TIMEOUT" xdotool mousemove 1023 767 click 1; }
mk_help_click() {
  local E2E_WINDOW
  E2E_WINDOW=$(mk_help_window)
  [ -n "$E2E_WINDOW" ] || e2e_die "the help dialog is gone"
  click_at "$@"
}
mk_wait_keyboard() { e2e_focus_wait; }
# The click on the help dialog has the window manager give it the focus, in its own time.
mk_wait_help_keyboard() { timeout "$E2E_TIMEOUT" xdotool windowfocus --sync "$(mk_help_window)"; }
mk_park_pointer() { timeout "$E2E_TIMEOUT" xdotool mousemove 0 0; }
mk_expect_clean_exit() { e2e_expect_clean_exit "$E2E_DIR/program.log"; }
mk_run "$2"
