#!/usr/bin/env bash
# What a screen reader user hears: the screen reader Orca itself, on Xvfb with openbox, in a
# session bus of its own with the accessibility bus, speaking through speech-dispatcher and
# espeak-ng into ALSA's null device. orca_check.py starts Orca and the program, drives the
# program from the keyboard and the mouse with xdotool, and checks the "SPEECH OUTPUT" lines of
# Orca's debug log at each step.
# Usage: orca_test.sh PROGRAM
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/e2e/e2e_lib.sh
source "$here/e2e_lib.sh"
e2e_require_tools openbox dbus-run-session dbus-send speech-dispatcher "$E2E_A11Y_LAUNCHER" \
  /usr/bin/orca /usr/bin/python3
e2e_require_pyatspi
e2e_require_speech

e2e_own_session_bus "$0" "$@"
e2e_start_desktop "${E2E_WORK_DIR:-$PWD/e2e_orca}" a11y
e2e_start_speech_server

/usr/bin/python3 "$here/orca_check.py" "$1" "$E2E_DIR" ||
  e2e_die "Orca did not say what was expected (its log: $E2E_DIR/orca.log)"
echo PASS
