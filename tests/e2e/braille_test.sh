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
if ! compgen -G "/usr/lib/speech-dispatcher-modules/sd_espeak-ng" >/dev/null; then
  echo "SKIP: espeak-ng's speech-dispatcher module not installed"
  exit 77
fi
if ! /usr/bin/python3 -c 'import brlapi' 2>/dev/null; then
  echo "SKIP: BrlAPI's Python module not installed (tools/install_deps.sh test installs it)"
  exit 77
fi

e2e_own_session_bus "$0" "$@"
e2e_start_desktop "${E2E_WORK_DIR:-$PWD/e2e_braille}" a11y

# Orca and the speech server read their settings from here, not from the user's home.
export HOME="$E2E_DIR/home" XDG_CONFIG_HOME="$E2E_DIR/config" XDG_DATA_HOME="$E2E_DIR/data"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$E2E_DIR/speechd/modules"
cat >"$E2E_DIR/speechd/speechd.conf" <<'CONF'
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
CONF
: >"$E2E_DIR/speechd/modules/espeak-ng.conf"
socket="$E2E_DIR/speechd/speechd.sock"
speech-dispatcher --run-single --timeout 0 --config-dir "$E2E_DIR/speechd" \
  --communication-method unix_socket --socket-path "$socket" --log-dir "$E2E_DIR/speechd" \
  >"$E2E_DIR/speechd/speechd.out" 2>&1 &
e2e_track $!
e2e_until "speech-dispatcher's socket" test -S "$socket"
export SPEECHD_ADDRESS="unix_socket:$socket"

/usr/bin/python3 "$here/braille_check.py" "$1" "$E2E_DIR" ||
  e2e_die "the braille display did not show what was expected (Orca's log: $E2E_DIR/orca.log)"
echo PASS
