#!/usr/bin/env bash
# A monkey on the program as a Wayland client of Weston: random clicks, wheel turns, keys and
# drags over the main dialog, the help dialog opened, played with and closed in its three ways,
# Reset. Afterwards, with the scales put back to 1 cm by keyboard, x^2 typed into the box must
# plot exactly as on a fresh start, and Esc must end the program with status 0 and nothing on
# stderr. The seed is fixed and printed with every step; E2E_MONKEY_SEED replays another one,
# E2E_MONKEY_STEPS sets the number of steps (default 60).
# Usage: wayland_monkey_test.sh PROGRAM CHECKER
set -euo pipefail
# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
# shellcheck source=tests/e2e/wayland_lib.sh
source "$(dirname "$0")/wayland_lib.sh"
wl_require_tools
e2e_begin "${E2E_WORK_DIR:-$PWD/e2e_wayland_monkey}"
seed="${E2E_MONKEY_SEED:-8191}" steps="${E2E_MONKEY_STEPS:-60}"
echo "monkey: seed $seed, $steps steps (E2E_MONKEY_SEED=$seed replays them)"
RANDOM="$seed"
started=$(wl_now_ms)
wl_start_weston 1024x768
wl_start_program "$1" 1
# Pointer positions are the main dialog's client pixels, even while the help dialog lies over it.
WL_WINDOW_TITLE=' '
e2e_wait_for start "$2" empty

# Client pixels of the main dialog and the help dialog (from their templates).
HELP_BUTTON=(495 409) RESET_BUTTON=(259 409) FORMULA_BOX=(100 15)
HELP_OK=(186 297) HELP_BLANK=(12 297)
# Keys that never end the program (no Esc, no Alt+F4): editing, moving the focus, the lists'
# arrows, Enter ("OK", or the focused button), the clipboard.
KEYS=(Return Tab shift+Tab BackSpace Delete Left Right Up Down Home End Page_Up Page_Down space
  ctrl+a ctrl+z ctrl+c ctrl+v ctrl+x)
TEXT_CHARS='x0123456789.+-*/^()|,sincotglhpe '

# rand N: a random number below N into R, from the seeded generator (never read $RANDOM in a
# subshell: bash seeds it anew there).
rand() { R=$((RANDOM % $1)); }
step_log() { echo "step $step: $*"; }

random_client_point() {
  rand 525
  X=$R
  rand 419
  Y=$R
}

monkey_click() {
  random_client_point
  local buttons=(1 1 1 3 4 5)
  rand ${#buttons[@]}
  step_log "click $((buttons[R])) at ($X, $Y)"
  e2e_pointer "$X" "$Y"
  timeout "$E2E_TIMEOUT" xdotool click "${buttons[R]}"
}

monkey_drag() {
  local button=1 moves
  rand 4
  [ "$R" -ne 0 ] || button=3
  random_client_point
  step_log "drag $button from ($X, $Y)"
  e2e_pointer "$X" "$Y"
  timeout "$E2E_TIMEOUT" xdotool mousedown "$button"
  rand 4
  for ((moves = R + 1; moves > 0; moves--)); do
    random_client_point
    step_log "  to ($X, $Y)"
    e2e_pointer "$X" "$Y"
  done
  timeout "$E2E_TIMEOUT" xdotool mouseup "$button"
}

monkey_key() {
  rand 2
  if [ "$R" -eq 0 ]; then
    rand ${#KEYS[@]}
    step_log "key ${KEYS[R]}"
    timeout "$E2E_TIMEOUT" xdotool key "${KEYS[R]}"
    return
  fi
  local text="" n
  rand 6
  for ((n = R + 1; n > 0; n--)); do
    rand ${#TEXT_CHARS}
    text+="${TEXT_CHARS:R:1}"
  done
  step_log "type '$text'"
  timeout "$E2E_TIMEOUT" xdotool type --delay 20 -- "$text"
}

click_at() {
  e2e_pointer "$1" "$2"
  timeout "$E2E_TIMEOUT" xdotool click 1
}

has_view() { wl_views | grep -q "$1"; }
no_view() { ! wl_views | grep -q "$1"; }

# Closes what lies over the main dialog (a list's drop-down, a menu: a click beside the dialog),
# then the help dialog: "OK", or a click on it and Esc or Enter.
close_popups() {
  has_view '^xdg_popup ' || return 0
  step_log "click beside the dialog to close the popup"
  # The popup holds the pointer: Weston tells no client of a move over the ground.
  wl_move_pointer_blind $((WL_OUTPUT_WIDTH - 2)) $((WL_OUTPUT_HEIGHT - 2))
  timeout "$E2E_TIMEOUT" xdotool click 1
  e2e_until "the popup closing" no_view '^xdg_popup '
}
close_help() {
  has_view ' HELP$' || return 0
  rand 3
  case $R in
    0)
      step_log "help: OK"
      WL_WINDOW_TITLE=HELP click_at "${HELP_OK[@]}"
      ;;
    1 | 2)
      local keys=(Escape Return)
      step_log "help: ${keys[R - 1]}"
      WL_WINDOW_TITLE=HELP click_at "${HELP_BLANK[@]}"
      timeout "$E2E_TIMEOUT" xdotool key "${keys[R - 1]}"
      ;;
  esac
  e2e_until "the help dialog closing" no_view ' HELP$'
}

# The help dialog opened by its button, a few steps while it blocks the main dialog, and closed.
monkey_help() {
  close_popups
  step_log "HELP"
  click_at "${HELP_BUTTON[@]}"
  e2e_until "the help dialog opening" has_view ' HELP$'
  local n
  rand 3
  for ((n = R; n > 0; n--)); do
    rand 2
    if [ "$R" -eq 0 ]; then monkey_click; else monkey_key; fi
  done
  close_popups
  close_help
}

for ((step = 1; step <= steps; step++)); do
  rand 20
  if [ "$R" -lt 7 ]; then
    monkey_click
  elif [ "$R" -lt 13 ]; then
    monkey_key
  elif [ "$R" -lt 17 ]; then
    monkey_drag
  elif [ "$R" -lt 19 ]; then
    monkey_help
  else
    step_log "Reset"
    click_at "${RESET_BUTTON[@]}"
  fi
done

# Back to a known state: nothing over the dialog, the list emptied, both scales 1 cm (the third
# item: from the formula box, Tab reaches "<", "OK", "Reset" and then the x list).
step=end
close_popups
close_help
close_popups
click_at "${RESET_BUTTON[@]}"
click_at "${FORMULA_BOX[@]}"
wl_wait_keyboard
timeout "$E2E_TIMEOUT" xdotool key Tab Tab Tab Tab Home Down Down Tab Home Down Down
e2e_enter_formula 'F(x)=x^2'
wl_park_pointer
e2e_wait_for plotted "$2" parabola
timeout "$E2E_TIMEOUT" xdotool key Escape
wl_expect_clean_exit
echo "PASS in $(($(wl_now_ms) - started)) ms"
