#!/usr/bin/env bash
# The program as a screen reader finds it: on Xvfb, or with "wayland" as a native Wayland client
# of Weston (wayland_lib.sh), in a session bus of its own with the accessibility bus started by
# at-spi-bus-launcher, the program's accessibility switched on
# (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1), and the tree read with pyatspi by
# accessibility_check.py: roles, names and texts of both dialogs, each active at the top when in
# front, the plot's description after "OK", a new scale and "Reset", and the readout while the
# left button is held. Under Weston the same tree, the title bar's buttons after the controls.
# Usage: accessibility_test.sh PROGRAM [wayland]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/e2e/e2e_lib.sh
source "$here/e2e_lib.sh"
platform="${2:-x11}"
if [ "$platform" = wayland ]; then
  # shellcheck source=tests/e2e/wayland_lib.sh
  source "$here/wayland_lib.sh"
  wl_require_tools
fi
launcher="$E2E_A11Y_LAUNCHER"
e2e_require_tools dbus-run-session dbus-send "$launcher" /usr/bin/python3
e2e_require_pyatspi

e2e_own_session_bus "$0" "$@"

E2E_LAUNCHER_PID=""
# The launcher first, then what e2e_cleanup stops, which reads the script's status from $?.
stop_all() {
  local status=$?
  set +e
  if [ -n "$E2E_LAUNCHER_PID" ]; then
    kill "$E2E_LAUNCHER_PID" 2>/dev/null
    wait "$E2E_LAUNCHER_PID" 2>/dev/null
  fi
  (exit "$status")
  e2e_cleanup
}

# The check's requests under Weston (accessibility_check.py ... wayland), one a line, each
# answered with a line once it is done: the program started as a Wayland session starts it (its
# process id is the answer), and input that Weston has passed on to it. Any other line is the
# check's own output.
serve_wayland_check() {
  local requests="$E2E_DIR/requests" replies="$E2E_DIR/replies" request answer x y check keys
  mkfifo "$requests" "$replies"
  # Both ends open the request pipe first, then the reply pipe.
  /usr/bin/python3 "$here/accessibility_check.py" "$1" "$E2E_DIR" wayland \
    >"$requests" <"$replies" &
  check=$!
  e2e_track "$check"
  exec 3<"$requests" 4>"$replies"
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  while IFS= read -r request <&3; do
    answer="done"
    case "$request" in
      start) wl_start_program "$1" 1 && answer=$E2E_PROGRAM_PID ;;
      focus) e2e_focus_wait ;;
      "pointer "*) read -r _ x y <<<"$request" && e2e_pointer "$x" "$y" ;;
      "key "*) read -r -a keys <<<"${request#key }" && timeout "$E2E_TIMEOUT" xdotool key "${keys[@]}" ;;
      mousedown | mouseup | click) timeout "$E2E_TIMEOUT" xdotool "$request" 1 ;;
      *) echo "$request" && continue ;;
    esac
    echo "$answer" >&4
  done
  exec 3<&- 4>&-
  wait "$check"
}

e2e_begin "${E2E_WORK_DIR:-$PWD/e2e_accessibility}"
trap stop_all EXIT
if [ "$platform" = wayland ]; then wl_start_weston 1024x768; else e2e_start_xvfb 1024x768; fi

"$launcher" --launch-immediately >"$E2E_DIR/launcher.log" 2>&1 &
E2E_LAUNCHER_PID=$!
deadline=$((SECONDS + E2E_TIMEOUT))
# Asked without starting it: the session bus would start a launcher of its own for the name.
until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'; do
  kill -0 "$E2E_LAUNCHER_PID" 2>/dev/null ||
    e2e_die "at-spi-bus-launcher ended: $(cat "$E2E_DIR/launcher.log")"
  [ "$SECONDS" -lt "$deadline" ] || e2e_die "no accessibility bus within ${E2E_TIMEOUT}s"
  sleep 0.1
done

if [ "$platform" = wayland ]; then
  serve_wayland_check "$1" ||
    e2e_die "the accessibility tree under Weston was not as expected (program log: $E2E_DIR/program.err)"
else
  /usr/bin/python3 "$here/accessibility_check.py" "$1" "$E2E_DIR" ||
    e2e_die "the accessibility tree was not as expected (program log: $E2E_DIR/program.log)"
fi
echo PASS
