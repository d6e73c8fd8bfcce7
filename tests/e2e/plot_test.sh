#!/usr/bin/env bash
# x^2 typed into the formula box and plotted at both scales 1 cm: graph dots, axes, ticks and
# frame as worked out by hand; Esc then ends the program.
# Usage: plot_test.sh PROGRAM CHECKER
set -euo pipefail
# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
e2e_require_tools
e2e_begin "${E2E_WORK_DIR:-$PWD/e2e_plot}"
e2e_start_xvfb 1024x768
e2e_start_program "$1" 1
e2e_wait_for start "$2" empty
e2e_enter_formula 'F(x)=x^2'
e2e_wait_for plotted "$2" parabola

timeout "$E2E_TIMEOUT" xdotool key Escape
status=0
timeout "$E2E_TIMEOUT" tail --pid="$E2E_PROGRAM_PID" -f /dev/null || status=$?
[ "$status" -eq 0 ] || e2e_die "the program did not end on Esc within ${E2E_TIMEOUT}s"
echo PASS
