#!/usr/bin/env bash
# Builds fxplot in build/ (Ninja; FX_BUILD_DIR names another directory) and starts it. Installs the Debian packages it needs when they
# are missing (apt-get, as root). Needs a display: X11 (DISPLAY) or Wayland (WAYLAND_DISPLAY).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install_deps.sh run || echo "Some packages are missing; trying to build anyway." >&2

# Tests and benchmarks are configured along when everything they need is installed (AUTO); tools/test.sh
# uses the same build directory and asks for them.
build="${FX_BUILD_DIR:-build}"
mkdir -p "$build"
if ! cmake -S . -B "$build" -G Ninja -DFX_BUILD_GUI=ON -DFX_BUILD_TESTS=AUTO \
    -DFX_BUILD_BENCH=AUTO >"$build/configure.log" 2>&1; then
  cat "$build/configure.log" >&2
  exit 1
fi
grep '^-- fxplot:' "$build/configure.log" || true
cmake --build "$build" --target fxplot

# A local X display (":N") is usable when its socket exists.
x_display_usable() {
  [ -n "${DISPLAY:-}" ] || return 1
  case "$DISPLAY" in
    :*) local number="${DISPLAY#:}"; [ -S "/tmp/.X11-unix/X${number%%.*}" ] ;;
    *) return 0 ;;
  esac
}

# A Wayland display is usable when its socket exists: WAYLAND_DISPLAY names it (a path, or a
# name in XDG_RUNTIME_DIR), or a Wayland session implies wayland-0.
wayland_display_usable() {
  [ -n "${WAYLAND_SOCKET:-}" ] && return 0
  [ -n "${WAYLAND_DISPLAY:-}" ] || [ "${XDG_SESSION_TYPE:-}" = wayland ] || return 1
  local name="${WAYLAND_DISPLAY:-wayland-0}"
  case "$name" in
    /*) [ -S "$name" ] ;;
    *) [ -n "${XDG_RUNTIME_DIR:-}" ] && [ -S "$XDG_RUNTIME_DIR/$name" ] ;;
  esac
}

if [ -z "${QT_QPA_PLATFORM:-}" ] && ! wayland_display_usable && ! x_display_usable; then
  echo "fxplot needs a display and none was found: run it under a virtual X server with" \
    "\"xvfb-run -a tools/run.sh\" (Debian packages xvfb and xauth), or set DISPLAY to a running X server" \
    "or WAYLAND_DISPLAY to a running Wayland compositor." >&2
  exit 1
fi
exec "$build/app/fxplot"
