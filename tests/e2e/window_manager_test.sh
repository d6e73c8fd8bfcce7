#!/usr/bin/env bash
# Under a real window manager (openbox) on X11: the main dialog opens centred with its frame,
# is not announced as modal and cannot be maximised; the help dialog is transient for it, centred
# over it and asks for neither minimising nor maximising.
# Usage: window_manager_test.sh PROGRAM CHECKER
set -euo pipefail
# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
e2e_require_tools
for tool in openbox xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool not installed"; exit 77; }
done
e2e_begin "${E2E_WORK_DIR:-$PWD/e2e_window_manager}"
e2e_start_xvfb 1024x768
e2e_start_openbox
e2e_start_program "$1" 1
e2e_wait_for start "$2" empty

# The frame's centre, "x y", doubled to stay in whole numbers: client position less the frame
# extents the window manager announces.
frame_centre2() {
  local x y w h ext
  x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}')
  w=$(xwininfo -id "$1" | awk '/Width:/ {print $2}')
  h=$(xwininfo -id "$1" | awk '/Height:/ {print $2}')
  ext=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r left right top bottom <<<"$ext"
  echo "$((2 * (x - left) + w + left + right)) $((2 * (y - top) + h + top + bottom))"
}
# near "x y" "x y": within 2 doubled pixels (the halves of odd sizes).
near() {
  read -r ax ay <<<"$1"
  read -r bx by <<<"$2"
  [ $((ax - bx)) -ge -2 ] && [ $((ax - bx)) -le 2 ] && [ $((ay - by)) -ge -2 ] && [ $((ay - by)) -le 2 ]
}
wait_centred() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until near "$(frame_centre2 "$1")" "$2"; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_die "$3: frame centre (doubled) $(frame_centre2 "$1"), expected $2"
    sleep 0.2
  done
}
wait_centred "$E2E_WINDOW" "1024 768" "main dialog not centred on the screen"

props=$(xprop -id "$E2E_WINDOW")
echo "$props" | grep '_NET_WM_STATE(ATOM)' | grep -q MODAL && e2e_die "main dialog announced as modal"
echo "$props" | grep '_NET_WM_ALLOWED_ACTIONS' | grep -q MAXIMIZE && e2e_die "main dialog can be maximised"

e2e_pointer 495 409
timeout "$E2E_TIMEOUT" xdotool click 1
help=$(timeout "$E2E_TIMEOUT" xdotool search --sync --onlyvisible --name '^HELP$' | head -n 1)
[ -n "$help" ] || e2e_die "no help dialog"
wait_centred "$help" "$(frame_centre2 "$E2E_WINDOW")" "help not centred over the main dialog"
props=$(xprop -id "$help")
owner=$(echo "$props" | awk '/WM_TRANSIENT_FOR/ {print $NF}')
[ "$((owner))" -eq "$((E2E_WINDOW))" ] || e2e_die "help is transient for $owner, not $E2E_WINDOW"
echo "$props" | grep '_NET_WM_ALLOWED_ACTIONS' | grep -q MAXIMIZE && e2e_die "help can be maximised"
# Motif hints: flags, functions, ...; the functions must leave out minimise (8) and maximise (16).
functions=$(echo "$props" | awk -F'[=,]' '/_MOTIF_WM_HINTS/ {print $3}')
[ $((functions & 24)) -eq 0 ] || e2e_die "help asks for minimising or maximising ($functions)"
echo "help allowed actions: $(echo "$props" | grep _NET_WM_ALLOWED_ACTIONS)"
timeout "$E2E_TIMEOUT" xdotool key Escape
echo PASS
