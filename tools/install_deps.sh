#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing fxplot needs, when any is
# missing. The package manager's output goes to build/apt.log; the terminal gets one line per
# phase, and the log's last lines when a phase fails. Usage: tools/install_deps.sh run|test
set -euo pipefail

run_packages=(cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins qt6-wayland libgl-dev
  libegl-dev libfontconfig-dev fonts-dejavu-core fonts-dejavu-extra pkg-config libpulse-dev)
test_packages=("${run_packages[@]}" libgtest-dev libbenchmark-dev libmuparser-dev clang
  libclang-rt-dev xvfb xauth xdotool x11-xkb-utils imagemagick x11-utils weston openbox appstream
  desktop-file-utils locales libx11-dev libxfixes-dev gdb
  groff-base mandoc
  at-spi2-core python3-pyatspi dbus
  orca speech-dispatcher speech-dispatcher-espeak-ng speech-dispatcher-audio-plugins espeak-ng
  brltty python3-brlapi
  pulseaudio pulseaudio-utils)

case "${1:-run}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

log_dir="$(cd "$(dirname "$0")/.." && pwd)/build"
log="$log_dir/apt.log"
shown_log="${log#"$PWD"/}"

# phase TEXT COMMAND...: runs COMMAND with its output appended to the log, and says on one line
# what it does and whether it worked; on failure the log's last lines follow.
phase() {
  local text="$1" status=0
  shift
  mkdir -p "$log_dir"
  printf '%s (log: %s) ... ' "$text" "$shown_log"
  "$@" >>"$log" 2>&1 </dev/null || status=$?
  if [ "$status" -eq 0 ]; then
    echo done
  else
    echo failed
    tail -n 15 "$log" >&2
  fi
  return "$status"
}

# The tests read and write numbers under a locale with a decimal comma too.
make_test_locale() {
  [ "$1" = test ] || return 0
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  if [ "$(id -u)" -eq 0 ] && command -v localedef >/dev/null 2>&1; then
    phase "Making the de_DE.UTF-8 locale" localedef -i de_DE -f UTF-8 de_DE.UTF-8 ||
      echo "Could not make the de_DE.UTF-8 locale." >&2
  fi
}

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  make_test_locale "${1:-run}"
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
  else
    echo "These Debian packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
fi
apt_get=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -y)
mkdir -p "$log_dir"
echo "Packages: ${missing[*]}" >"$log"
phase "Updating the package lists" "${apt_get[@]}" update
plural=s
[ ${#missing[@]} -ne 1 ] || plural=
phase "Installing ${#missing[@]} Debian package$plural (${missing[*]})" \
  "${apt_get[@]}" install "${missing[@]}"
make_test_locale "${1:-run}"
