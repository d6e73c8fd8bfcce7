#!/usr/bin/env bash
# Builds fxplot in build/ (Ninja; FX_BUILD_DIR names another directory) and starts it. Installs the
# Debian packages it needs when they are missing (apt-get, as root). Needs a display: X11 (DISPLAY)
# or Wayland (WAYLAND_DISPLAY). Quiet: one line for each phase (the build's progress as a bar on a
# terminal); the configure's and the build's output go to logs in the build directory, and the
# build's messages are shown only when it fails.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install_deps.sh run || echo "Some packages are missing; trying to build anyway." >&2

# Tests and benchmarks are configured along when everything they need is installed (AUTO); tools/test.sh
# uses the same build directory and asks for them.
build="${FX_BUILD_DIR:-build}"
mkdir -p "$build"
configure_log="$build/configure.log"
build_log="$build/build.log"
printf 'Configuring the build (log: %s) ... ' "$configure_log"
if ! cmake -S . -B "$build" -G Ninja -DFX_BUILD_GUI=ON -DFX_BUILD_TESTS=AUTO \
    -DFX_BUILD_BENCH=AUTO >"$configure_log" 2>&1; then
  echo failed
  cat "$configure_log" >&2
  exit 1
fi
echo "done"
grep '^-- fxplot:' "$configure_log" || true

# show_progress: reads the build's output into the build log and, on a terminal, shows how far
# the build is as a bar on one line that it rewrites, and clears it at the end.
show_progress() {
  local line width=30 bar
  : >"$build_log"
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$build_log"
    if [ ! -t 1 ] || ! [[ "$line" =~ ^\[([0-9]+)/([0-9]+)\] ]]; then continue; fi
    printf -v bar '%*s' $((BASH_REMATCH[1] * width / BASH_REMATCH[2])) ''
    printf '\rBuilding fxplot [%-*s] %d/%d' "$width" "${bar// /#}" "${BASH_REMATCH[1]}" \
      "${BASH_REMATCH[2]}"
  done
  if [ -t 1 ]; then printf '\r\033[K'; fi
}

# Off a terminal the line stands from the start; on one, once the bar is cleared.
[ -t 1 ] || printf 'Building fxplot (log: %s) ... ' "$build_log"
set +e
cmake --build "$build" --target fxplot 2>&1 | show_progress
status=${PIPESTATUS[0]}
set -e
if [ -t 1 ]; then printf 'Building fxplot (log: %s) ... ' "$build_log"; fi
if [ "$status" -ne 0 ]; then
  echo "failed"
  # The compiler's messages, without the lines that only count the steps.
  grep -v '^\[[0-9]*/[0-9]*\] ' "$build_log" >&2 || true
  echo "The whole build log: $build_log" >&2
  exit 1
fi
# The last step's count ("[61/62]": 62); none when ninja had no work to do.
steps=$({ grep -oE '^\[[0-9]+/[0-9]+\]' "$build_log" || true; } | tail -n 1 |
  sed -E 's#.*/([0-9]+)\]#\1#')
if [ -n "$steps" ]; then echo "done ($steps steps)"; else echo "up to date"; fi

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
