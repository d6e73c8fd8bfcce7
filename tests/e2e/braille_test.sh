#!/usr/bin/env bash
# What a braille reader feels: the screen reader Orca with a braille display, on Xvfb with
# openbox, in a session bus of its own with the accessibility bus, its speech through
# speech-dispatcher and espeak-ng into ALSA's null device, its braille through BRLTTY's BrlAPI
# to BRLTTY's virtual display driver, which braille_check.py serves as a 40-cell display: it
# reads back the cells and the cursor BRLTTY shows, and presses the display's routing keys.
# Usage: braille_test.sh PROGRAM
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/e2e/e2e_lib.sh
source "$here/e2e_lib.sh"
e2e_require_tools openbox dbus-run-session dbus-send speech-dispatcher "$E2E_A11Y_LAUNCHER" \
  /usr/bin/orca /usr/bin/python3 brltty
e2e_require_pyatspi
e2e_require_speech
if ! /usr/bin/python3 -c 'import brlapi' 2>/dev/null; then
  echo "SKIP: BrlAPI's Python module not installed (tools/install_deps.sh test installs it)"
  exit 77
fi

e2e_own_session_bus "$0" "$@"
e2e_start_desktop "${E2E_WORK_DIR:-$PWD/e2e_braille}" a11y
e2e_start_speech_server

/usr/bin/python3 "$here/braille_check.py" "$1" "$E2E_DIR" ||
  e2e_die "the braille display did not show what was expected (Orca's log: $E2E_DIR/orca.log)"
echo PASS
