#!/usr/bin/env bash
# Texts that read at scale 1 on a real X server: glyphs stand apart as shapes of dark pixels in
# the formula box, the help dialog and the readout; the label line spans its rectangle; every
# control shows the keyboard focus, "OK" with it unlike "OK" without it.
# Usage: legible_test.sh PROGRAM CHECKER
set -euo pipefail
# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
e2e_require_tools
e2e_begin "${E2E_WORK_DIR:-$PWD/e2e_legible}"
e2e_start_xvfb 1024x768
e2e_start_program "$1" 1
e2e_wait_for start "$2" empty
start="$E2E_DIR/start.ppm"

# "F(x)=": F, "(", x, ")" and the two bars of "=".
"$2" shapes 1 "$start" 10 7 80 24 6 || e2e_die '"F(x)=" does not show 6 shapes'
"$2" label 1 "$start" || e2e_die "the label line does not span its rectangle"

# Tab order from "OK": Reset, X list, Y list, HELP, formula box, "<", back to "OK". Each control
# looks different with the focus than at start (when "OK" has it, or nothing yet: the window may
# have been shot before it was active).
rects=("156 401 363 418" "351 5 423 26" "443 5 515 26" "477 401 513 418" "9 5 269 26"
  "269 5 284 26")
timeout "$E2E_TIMEOUT" xdotool windowfocus --sync "$E2E_WINDOW"
for i in "${!rects[@]}"; do
  timeout "$E2E_TIMEOUT" xdotool key Tab
  # shellcheck disable=SC2086
  e2e_wait_for "focus$i" "$2" differs "$start" ${rects[$i]}
done
# Back on "OK", which must look different than while "Reset" had the focus.
timeout "$E2E_TIMEOUT" xdotool key Tab
e2e_wait_for focus_ok "$2" differs "$E2E_DIR/focus0.ppm" 284 5 329 26

# The help dialog: each numbered line shows at least a shape a glyph ("i" two).
e2e_pointer 495 409
timeout "$E2E_TIMEOUT" xdotool click 1
help=$(timeout "$E2E_TIMEOUT" xdotool search --sync --onlyvisible --name '^HELP$' | head -n 1)
[ -n "$help" ] || e2e_die "no help dialog"
# Line 2 ("sinx") once the dialog is painted, then lines 3 and 4 on the same picture.
e2e_wait_for_in "$help" help "$2" shapes 40 78 328 93 38
"$2" shapes 1 "$E2E_DIR/help.ppm" 40 99 328 114 15 || e2e_die 'line 3 ("cthx") runs together'
"$2" shapes 1 "$E2E_DIR/help.ppm" 40 120 154 135 16 || e2e_die 'line 4 ("log(x,y)") runs together'
# Esc goes to the window with the input focus, which the help dialog takes only once it is shown.
timeout "$E2E_TIMEOUT" xdotool windowfocus --sync "$help" key Escape
help_gone() { ! xdotool search --onlyvisible --name '^HELP$' >/dev/null; }
e2e_until "the help dialog closing on Esc" help_gone

# The readout "(-0.37 , -1.28)": 13 glyphs.
e2e_press 235 235
e2e_wait_for held "$2" marked 250 250
"$2" shapes 1 "$E2E_DIR/held.ppm" 5 400 156 419 13 || e2e_die "the readout runs together"
e2e_release
echo PASS
