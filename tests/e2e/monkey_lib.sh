# shellcheck shell=bash
# A monkey on the program, shared by the X11 and the Wayland monkey tests: random clicks, wheel
# turns, keys and drags over the main dialog; the help dialog opened, played with and closed in
# its three ways; Reset; walks in the plot with its sound keys (F6 in and out, the arrows, the
# place keys, Space, H and Shift+H, the speed keys, S, modifiers pressed alone); and the sound
# server (PipeWire's pulse server with a null sink, sound_lib.sh) killed and started again, at
# one random step at least and at others by chance. Afterwards, with the scales put back to 1 cm
# by keyboard, x^2 typed into the box must plot exactly as on a fresh start, and Esc must end the
# program with status 0 and nothing on its error output (where a sanitizer would report).
#
# The seed is fixed and printed with every step; E2E_MONKEY_SEED replays another one,
# E2E_MONKEY_STEPS sets the number of steps (default 60).
#
# Source after e2e_lib.sh and sound_lib.sh (and wayland_lib.sh on Wayland); start the sound
# server with mk_begin before the program, so that the program finds it. The platform's script
# defines, before mk_run:
#   mk_popup_open, mk_help_open   true while a drop-down or menu / the help dialog is shown
#   mk_click_beside               a click beside the dialog (closes a popup)
#   mk_help_click X Y             a click at a client pixel of the help dialog
#   mk_wait_keyboard              returns once the main dialog has the keyboard focus
#   mk_wait_help_keyboard         the same for the help dialog
#   mk_park_pointer               the pointer away from the window
#   mk_expect_clean_exit          waits for the program's end: status 0, no error output

# Client pixels of the main dialog and the help dialog (from their templates).
MK_HELP_BUTTON=(495 409) MK_RESET_BUTTON=(259 409) MK_FORMULA_BOX=(100 15)
MK_HELP_OK=(186 297) MK_HELP_BLANK=(12 297)
# Keys that never end the program (no Esc, no Alt+F4): editing, moving the focus, the lists'
# arrows, Enter ("OK", or the focused button), the clipboard.
MK_KEYS=(Return Tab shift+Tab BackSpace Delete Left Right Up Down Home End Page_Up Page_Down space
  ctrl+a ctrl+z ctrl+c ctrl+v ctrl+x)
MK_TEXT_CHARS='x0123456789.+-*/^()|,sincotglhpe '
# The plot's keys: the walk, the sounds and their speed, the sound's switch (also off and on
# again, which tries the server anew after "no sound output"), F6 out of the plot, and modifiers
# pressed alone (which are no keys to the walk). No Esc: outside the plot it quits. An entry
# may be two keys.
MK_WALK_KEYS=(F6 Left Right Up Down Home End Page_Up Page_Down ctrl+Left ctrl+Right bracketleft
  bracketright space h shift+h h shift+h plus minus equal KP_Add KP_Subtract s "s s" "s s"
  Shift_L Control_L)

# mk_begin WORK_DIR: the work directory, the seed, and the sound server.
mk_begin() {
  e2e_begin "$1"
  MK_SEED="${E2E_MONKEY_SEED:-8191}" MK_STEPS="${E2E_MONKEY_STEPS:-60}"
  echo "monkey: seed $MK_SEED, $MK_STEPS steps (E2E_MONKEY_SEED=$MK_SEED replays them)"
  RANDOM="$MK_SEED"
  MK_STARTED=$(date +%s%3N)
  snd_start_server
}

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

click_at() {
  e2e_pointer "$1" "$2"
  timeout "$E2E_TIMEOUT" xdotool click 1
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
    rand ${#MK_KEYS[@]}
    step_log "key ${MK_KEYS[R]}"
    timeout "$E2E_TIMEOUT" xdotool key "${MK_KEYS[R]}"
    return
  fi
  local text="" n
  rand 6
  for ((n = R + 1; n > 0; n--)); do
    rand ${#MK_TEXT_CHARS}
    text+="${MK_TEXT_CHARS:R:1}"
  done
  step_log "type '$text'"
  timeout "$E2E_TIMEOUT" xdotool type --delay 20 -- "$text"
}

# Closes what lies over the main dialog (a list's drop-down, a menu: a click beside the dialog),
# then the help dialog: "OK", or a click on it and Esc or Enter.
close_popups() {
  mk_popup_open || return 0
  step_log "click beside the dialog to close the popup"
  mk_click_beside
  e2e_until "the popup closing" mk_no_popup
}
mk_no_popup() { ! mk_popup_open; }
mk_no_help() { ! mk_help_open; }
close_help() {
  mk_help_open || return 0
  rand 3
  case $R in
    0)
      step_log "help: OK"
      mk_help_click "${MK_HELP_OK[@]}"
      ;;
    1 | 2)
      local keys=(Escape Return)
      step_log "help: ${keys[R - 1]}"
      mk_help_click "${MK_HELP_BLANK[@]}"
      mk_wait_help_keyboard
      timeout "$E2E_TIMEOUT" xdotool key "${keys[R - 1]}"
      ;;
  esac
  e2e_until "the help dialog closing" mk_no_help
}

# True once the help dialog shows. A popup that the step before opened only now took the click
# on HELP: it is closed, and HELP clicked again.
mk_help_shown() {
  mk_help_open && return 0
  if mk_popup_open; then
    close_popups
    click_at "${MK_HELP_BUTTON[@]}"
  fi
  return 1
}

# The help dialog opened by its button, a few steps while it blocks the main dialog, and closed.
monkey_help() {
  close_popups
  step_log "HELP"
  click_at "${MK_HELP_BUTTON[@]}"
  e2e_until "the help dialog opening" mk_help_shown
  local n
  rand 3
  for ((n = R; n > 0; n--)); do
    rand 2
    if [ "$R" -eq 0 ]; then monkey_click; else monkey_key; fi
  done
  close_popups
  close_help
}

# A walk in the plot: F6 (from the formula box, half the time, so that it goes into the plot
# rather than out), then up to 10 of the plot's keys, each on its own: a sweep that one starts
# plays on while the next is sent.
monkey_walk() {
  local keys=() n key
  rand 2
  if [ "$R" -eq 0 ]; then
    step_log "walk from the formula box"
    click_at "${MK_FORMULA_BOX[@]}"
  fi
  rand 10
  for ((n = R + 1; n > 0; n--)); do
    rand ${#MK_WALK_KEYS[@]}
    keys+=("${MK_WALK_KEYS[R]}")
  done
  step_log "walk: F6 ${keys[*]}"
  # shellcheck disable=SC2086 # an entry of two keys is two arguments
  for key in F6 "${keys[@]}"; do timeout "$E2E_TIMEOUT" xdotool key $key; done
}

mk_program_stream() { pactl list sink-inputs 2>/dev/null | grep -q 'application.name = "fxplot"'; }

# The sound server killed (SIGTERM or SIGKILL) and, after 0 to 3 more steps, started again on
# the same socket (started first if it was down). With SWEEP, first a sweep asked for from the
# plot (F6 and H from the formula box), so that the kill comes while the program connects or
# plays.
monkey_kill_server() {
  if [ -n "$MK_RESTART_AT" ]; then
    MK_RESTART_AT=$step
    mk_restart_server
  fi
  if [ "${1:-}" = sweep ]; then
    close_popups
    close_help
    step_log "sweep before the kill: click on the formula box, F6, h"
    click_at "${MK_FORMULA_BOX[@]}"
    timeout "$E2E_TIMEOUT" xdotool key F6 h
  fi
  local signals=(TERM KILL) open=no
  ! mk_program_stream || open=yes
  rand 2
  step_log "sound server killed with SIG${signals[R]} (the program's stream open: $open)"
  kill -"${signals[R]}" "$SND_SERVER_PID"
  wait "$SND_SERVER_PID" 2>/dev/null || true
  snd_stop_server
  MK_KILLS=$((MK_KILLS + 1))
  rand 4
  MK_RESTART_AT=$((step + R))
}
mk_restart_server() {
  [ -n "$MK_RESTART_AT" ] || return 0
  [ "$step" = end ] || [ "$step" -ge "$MK_RESTART_AT" ] || return 0
  step_log "sound server started again"
  snd_start_server
  MK_RESTART_AT=""
}

# mk_run CHECKER: the monkey's steps, then the plot checked and the program ended with Esc.
mk_run() {
  local kill_step
  MK_KILLS=0 MK_RESTART_AT=""
  rand "$MK_STEPS"
  kill_step=$((R + 1))
  for ((step = 1; step <= MK_STEPS; step++)); do
    mk_restart_server
    # A space or Enter typed while HELP has the focus opens the help dialog: it is closed before
    # the next step, which would otherwise drag its title bar or click the blocked main dialog.
    close_help
    rand 24
    if [ "$step" -eq "$kill_step" ]; then
      monkey_kill_server sweep
    elif [ "$R" -lt 6 ]; then
      monkey_click
    elif [ "$R" -lt 11 ]; then
      monkey_key
    elif [ "$R" -lt 14 ]; then
      monkey_drag
    elif [ "$R" -lt 16 ]; then
      monkey_help
    elif [ "$R" -lt 17 ]; then
      step_log "Reset"
      click_at "${MK_RESET_BUTTON[@]}"
    elif [ "$R" -lt 23 ]; then
      monkey_walk
    elif [ -z "$MK_RESTART_AT" ]; then
      monkey_kill_server
    fi
    kill -0 "$E2E_PROGRAM_PID" 2>/dev/null || mk_ended_early
  done
  step=end
  mk_restart_server
  mk_check_end "$1"
  echo "PASS in $(($(date +%s%3N) - MK_STARTED)) ms, the sound server killed $MK_KILLS times"
}

# The program ended in the middle of the monkey: a crash, or a sanitizer's report.
mk_ended_early() {
  local status=0
  wait "$E2E_PROGRAM_PID" || status=$?
  E2E_PROGRAM_PID=""
  e2e_die "the program ended at step $step with status $status: $(cat "$E2E_DIR"/program.*)"
}

# Back to a known state: nothing over the dialog, the list emptied, both scales 1 cm (the third
# item: from the formula box, Tab reaches "<", "OK", "Reset" and then the x list); x^2 plotted
# exactly, and Esc ends the program cleanly.
mk_check_end() {
  close_popups
  close_help
  close_popups
  click_at "${MK_RESET_BUTTON[@]}"
  click_at "${MK_FORMULA_BOX[@]}"
  mk_wait_keyboard
  timeout "$E2E_TIMEOUT" xdotool key Tab Tab Tab Tab Home Down Down Tab Home Down Down
  e2e_enter_formula 'F(x)=x^2'
  mk_park_pointer
  e2e_wait_for plotted "$1" parabola
  timeout "$E2E_TIMEOUT" xdotool key Escape
  mk_expect_clean_exit
}
