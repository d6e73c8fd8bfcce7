#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing fxplot needs, when any is
# missing. Usage: tools/install_deps.sh run|test
set -euo pipefail

run_packages=(cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins qt6-wayland libgl-dev
  libegl-dev libfontconfig-dev fonts-dejavu-core fonts-dejavu-extra)
test_packages=("${run_packages[@]}" libgtest-dev libbenchmark-dev libmuparser-dev clang
  libclang-rt-14-dev xvfb xauth xdotool imagemagick x11-utils weston openbox appstream
  desktop-file-utils locales at-spi2-core python3-pyatspi dbus)

case "${1:-run}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

# The tests read and write numbers under a locale with a decimal comma too.
make_test_locale() {
  [ "$1" = test ] || return 0
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  if [ "$(id -u)" -eq 0 ] && command -v localedef >/dev/null 2>&1; then
    localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "Could not make the de_DE.UTF-8 locale." >&2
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

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
  else
    echo "These Debian packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
make_test_locale "${1:-run}"
