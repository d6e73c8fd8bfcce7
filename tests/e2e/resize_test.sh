#!/usr/bin/env bash
# Without a window manager nothing keeps the size fixed: a resize forced on the window leaves no
# unpainted area, and the dialog takes its own size back.
# Usage: resize_test.sh PROGRAM CHECKER
set -euo pipefail
# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
e2e_require_tools
e2e_begin "${E2E_WORK_DIR:-$PWD/e2e_resize}"
e2e_start_xvfb 1024x768
e2e_start_program "$1" 1
e2e_wait_for start "$2" empty
timeout "$E2E_TIMEOUT" xdotool windowsize "$E2E_WINDOW" 700 600
e2e_wait_for resized "$2" empty
"$2" same 1 "$E2E_DIR/resized.ppm" "$E2E_DIR/start.ppm" || e2e_die "the picture changed"
echo PASS
