#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing fxplot needs, when any is
# missing. Usage: tools/install_deps.sh run|test
set -euo pipefail

run_packages=(cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins libgl-dev libegl-dev
  fonts-dejavu-core)
test_packages=("${run_packages[@]}" libgtest-dev libbenchmark-dev libmuparser-dev clang
  libclang-rt-14-dev xvfb xauth xdotool imagemagick x11-utils appstream desktop-file-utils)

case "${1:-run}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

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
