#!/usr/bin/env bash
# The dialog's texts look the same whatever the desktop's font settings: the program started
# under a font configuration that turns antialiasing off, forces the autohinter, asks for no
# hinting, subpixel order and bitmap strikes shows exactly the picture it shows under the
# system's configuration.
# Usage: font_settings_test.sh PROGRAM CHECKER
set -euo pipefail
# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
e2e_require_tools compare
e2e_begin "${E2E_WORK_DIR:-$PWD/e2e_font_settings}"
e2e_start_xvfb 1024x768

cat >"$E2E_DIR/desktop_fonts.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>false</bool></edit>
    <edit name="autohint" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintnone</const></edit>
    <edit name="rgba" mode="assign"><const>rgb</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcddefault</const></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>true</bool></edit>
  </match>
</fontconfig>
CONF

# shoot_at_start NAME [FONTCONFIG_FILE]: the dialog as it opens, then with the focus moved on
# to "Reset" (a button: no caret blinks), saved as NAME.ppm; the program is ended again. The
# focus shows only once the window is active, so the picture is taken when "Reset" shows it.
shoot_at_start() {
  if [ -n "${2:-}" ]; then
    FONTCONFIG_FILE="$2" e2e_start_program "$program" 1
  else
    e2e_start_program "$program" 1
  fi
  e2e_wait_for "$1_opened" "$checker" empty
  timeout "$E2E_TIMEOUT" xdotool windowfocus --sync "$E2E_WINDOW" key Tab
  e2e_wait_for "$1" "$checker" differs "$E2E_DIR/$1_opened.ppm" 156 401 363 418
  e2e_stop "$E2E_PROGRAM_PID"
  E2E_PROGRAM_PID=""
}
program="$1" checker="$2"
shoot_at_start system
shoot_at_start desktop "$E2E_DIR/desktop_fonts.conf"

differing=$(compare -metric AE "$E2E_DIR/system.ppm" "$E2E_DIR/desktop.ppm" null: 2>&1) || true
[ "$differing" = 0 ] || e2e_die "the desktop's font settings changed $differing pixels of the dialog"
echo PASS
