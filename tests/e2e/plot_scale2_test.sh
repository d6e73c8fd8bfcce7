#!/usr/bin/env bash
# The plot test at QT_SCALE_FACTOR=2: the screenshot is 1050 x 838, every pixel of the frame and
# of the readout strip is a sharp 2 x 2 block, and the blocks show the picture of scale 1.
# Usage: plot_scale2_test.sh PROGRAM CHECKER
set -euo pipefail
# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
e2e_require_tools
e2e_begin "${E2E_WORK_DIR:-$PWD/e2e_plot_scale2}"
e2e_start_xvfb 1280x1024
e2e_start_program "$1" 2
e2e_wait_for start "$2" empty
e2e_enter_formula 'F(x)=x^2'
e2e_wait_for plotted "$2" parabola
echo PASS
