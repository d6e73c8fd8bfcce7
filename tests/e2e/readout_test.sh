#!/usr/bin/env bash
# The coordinate readout over the graph of x^2: a left press with the aim point (pointer + 15)
# on the graph point x = 1 draws the dotted guides in the marker colour (1,1,1) and the readout
# "(1 , 1)"; moving redraws them at the new point and back; the release leaves the picture as
# it was before the press.
# Usage: readout_test.sh PROGRAM CHECKER
set -euo pipefail
# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
e2e_require_tools
e2e_begin "${E2E_WORK_DIR:-$PWD/e2e_readout}"
e2e_start_xvfb 1024x768
e2e_start_program "$1" 1
e2e_wait_for start "$2" empty
e2e_enter_formula 'F(x)=x^2'
e2e_wait_for before "$2" parabola
before="$E2E_DIR/before.ppm"

e2e_press 279 162                                   # aim point (294, 177): "(1 , 1)"
e2e_wait_for held_one "$2" held "$before" 294 177
e2e_pointer 235 235                                 # aim point (250, 250): "(-0.37 , -1.28)"
e2e_wait_for held_other "$2" held "$before" 250 250
"$2" wider 1 "$E2E_DIR/held_other.ppm" "$E2E_DIR/held_one.ppm" ||
  e2e_die "the readout of (-0.37 , -1.28) is not wider than that of (1 , 1)"
e2e_pointer 279 162
e2e_wait_for held_again "$2" same "$E2E_DIR/held_one.ppm"
e2e_release
e2e_wait_for released "$2" released "$before"
echo PASS
