#!/usr/bin/env bash
# Makes docs/screenshot.png: fxplot under a private Xvfb server with three graphs, the left
# button held over the point (2 , -1) of the second one, so the guide lines and the readout show.
# Usage: tools/make_screenshot.sh [BUILD_DIR]   (default: build; configured when it is new)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$root/build}")"
# shellcheck source=tests/e2e/e2e_lib.sh
source "$root/tests/e2e/e2e_lib.sh"
e2e_require_tools
command -v convert >/dev/null || e2e_die "ImageMagick's convert is not installed"

[ -f "$build/CMakeCache.txt" ] ||
  cmake -S "$root" -B "$build" -G Ninja -DFX_BUILD_BENCH=OFF -DFX_BUILD_TESTS=ON >/dev/null
cmake --build "$build" --target fxplot e2e_check cursor_image
check="$build/tests/e2e/e2e_check"

e2e_begin "$build/screenshot_work"
e2e_start_xvfb 1024x768
e2e_start_program "$build/app/fxplot" 1
e2e_wait_for start "$check" empty

# Each formula with one of its dots at both scales 1 cm, worked out by hand: 2 sin 1.5 = 1.99
# (row 209 - 63), 2^2 / 4 - 2 = -1 (row 209 + 32), |-2| - 1 = 1 (row 209 - 32).
e2e_enter_formula 'F(x)=sin(x)*2'
e2e_wait_for first "$check" dots 310 146
e2e_enter_formula 'F(x)=x^2/4-2'
e2e_wait_for second "$check" dots 310 146 326 241
e2e_enter_formula 'F(x)=|x|-1'
e2e_wait_for third "$check" dots 310 146 326 241 198 177

pointer_x=311 pointer_y=226  # the aim point, pointer + (15, 15), is (326, 241)
e2e_press "$pointer_x" "$pointer_y"
e2e_wait_for held "$check" marked 326 241
e2e_release

# The X server leaves the pointer out of window captures: put the program's own crosshair cursor
# where the user sees it, its hotspot at the pointer.
read -r hotspot_x hotspot_y < <("$build/tests/e2e/cursor_image" "$E2E_DIR/cursor.pam")
mkdir -p "$root/docs"
convert "$E2E_DIR/held.ppm" "$E2E_DIR/cursor.pam" \
  -geometry "+$((pointer_x - hotspot_x))+$((pointer_y - hotspot_y))" -composite \
  -strip "$root/docs/screenshot.png"
echo "wrote $root/docs/screenshot.png"
