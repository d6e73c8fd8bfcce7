#!/usr/bin/env bash
# The toolkit's options given on the command line reach the window system and win over the
# environment: with no DISPLAY and QT_QPA_PLATFORM naming a platform without a display,
# "-platform xcb --display :N" opens the window on Xvfb's display :N; Esc then ends the program
# with status 0.
# Usage: toolkit_options_test.sh PROGRAM
set -euo pipefail
# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "$0")/../e2e/e2e_lib.sh"
e2e_require_tools
e2e_begin "${E2E_WORK_DIR:-$PWD/toolkit_options}"
e2e_start_xvfb 1024x768
mkdir -p -m 700 "$E2E_DIR/runtime"
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE QT_QPA_PLATFORM=wayland \
  XDG_RUNTIME_DIR="$E2E_DIR/runtime" "$1" -platform xcb --display "$DISPLAY" \
  >"$E2E_DIR/program.log" 2>&1 &
E2E_PROGRAM_PID=$!
E2E_WINDOW=$(timeout "$E2E_TIMEOUT" xdotool search --sync --onlyvisible --pid "$E2E_PROGRAM_PID" \
  | head -n 1) || true
[ -n "$E2E_WINDOW" ] || e2e_die "no window within ${E2E_TIMEOUT}s: $(cat "$E2E_DIR/program.log")"

timeout "$E2E_TIMEOUT" xdotool windowfocus --sync "$E2E_WINDOW"
timeout "$E2E_TIMEOUT" xdotool key Escape
timeout "$E2E_TIMEOUT" tail --pid="$E2E_PROGRAM_PID" -f /dev/null ||
  e2e_die "the program did not end on Esc within ${E2E_TIMEOUT}s"
status=0
wait "$E2E_PROGRAM_PID" || status=$?
E2E_PROGRAM_PID=""
[ "$status" -eq 0 ] || e2e_die "the program ended with status $status after Esc: $(cat "$E2E_DIR/program.log")"
echo PASS
