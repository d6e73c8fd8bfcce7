#!/usr/bin/env bash
# x^2 typed into the formula box and plotted at both scales 1 cm: graph dots, axes, ticks and
# frame as worked out by hand; Esc then ends the program with status 0, having written nothing.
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
e2e_expect_clean_exit "$E2E_DIR/program.log"
echo PASS
