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
  brltty python3-brlapi)
# The sound tests' server, as Debian's desktops run it (PipeWire's pulse server), with the pulse
# client tools (pactl, parec, pacat) but not the pulseaudio daemon. Installed without what they
# recommend: rtkit's system service and the systemd user bus are not needed by the tests.
sound_packages=(pipewire pipewire-pulse wireplumber pulseaudio-utils)

lean=()
case "${1:-run}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") lean=("${sound_packages[@]}") ;;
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

# The units that packages enable (their links in /etc/systemd/system and, for every user, in
# /etc/systemd/user) start at the next boot or login: a braille daemon at each boot, a sound
# server's units decide whose server answers. The tests start what they need themselves, in
# folders of their own. So the links that an install here adds are taken out again, and the
# machine starts as before (apt's record of them stays, so that an upgrade does not enable them
# again either); while it installs, no service is started (policy-rc.d, where there is none).
unit_links() {
  find /etc/systemd/system /etc/systemd/user -mindepth 1 \
    \( -type l -o -type d \( -name '*.wants' -o -name '*.requires' \) \) 2>/dev/null | sort
}
restore_units() {
  local added path links=() folders=()
  added=$(comm -13 <(printf '%s\n' "$1") <(unit_links))
  while IFS= read -r path; do
    if [ -L "$path" ]; then links+=("$path"); elif [ -n "$path" ]; then folders+=("$path"); fi
  done <<<"$added"
  [ ${#links[@]} -gt 0 ] || return 0
  echo "Units enabled by the install, disabled again:" \
    "$(printf '%s\n' "${links[@]##*/}" | sort -u | tr '\n' ' ')"
  # The links first, then the folders the install made for them, deepest first.
  "${sudo_cmd[@]}" rm -f "${links[@]}" || echo "Could not disable them: see /etc/systemd." >&2
  [ ${#folders[@]} -eq 0 ] ||
    printf '%s\n' "${folders[@]}" | sort -r | xargs -r -d '\n' "${sudo_cmd[@]}" rmdir \
      --ignore-fail-on-non-empty || true
}
# Debian's way to keep an install from starting services: /usr/sbin/policy-rc.d answering 101.
# Made only where the machine has none, and taken away again however the install ends.
policy=/usr/sbin/policy-rc.d
hold_services() {
  [ ! -e "$policy" ] || return 0
  printf '#!/bin/sh\n# made by fxplot'"'"'s tools/install_deps.sh while it installs\nexit 101\n' |
    "${sudo_cmd[@]}" tee "$policy" >/dev/null && "${sudo_cmd[@]}" chmod 755 "$policy" &&
    trap 'release_services' EXIT
}
release_services() {
  if grep -q "made by fxplot's tools/install_deps.sh" "$policy" 2>/dev/null; then
    "${sudo_cmd[@]}" rm -f "$policy"
  fi
}

missing_of() {
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      echo "$package"
    fi
  done
}
mapfile -t missing < <(missing_of "${wanted[@]}")
mapfile -t missing_lean < <(missing_of "${lean[@]}")
if [ $((${#missing[@]} + ${#missing_lean[@]})) -eq 0 ]; then
  make_test_locale "${1:-run}"
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
  else
    echo "These Debian packages are missing and installing them needs root:" \
      "${missing[*]} ${missing_lean[*]}" >&2
    exit 1
  fi
fi
apt_get=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -y)
mkdir -p "$log_dir"
echo "Packages: ${missing[*]} ${missing_lean[*]}" >"$log"
links_before=$(unit_links)
hold_services
status=0
phase "Updating the package lists" "${apt_get[@]}" update
if [ ${#missing[@]} -gt 0 ]; then
  plural=s
  [ ${#missing[@]} -ne 1 ] || plural=
  phase "Installing ${#missing[@]} Debian package$plural (${missing[*]})" \
    "${apt_get[@]}" install "${missing[@]}" || status=$?
fi
if [ "$status" -eq 0 ] && [ ${#missing_lean[@]} -gt 0 ]; then
  phase "Installing the sound tests' server (${missing_lean[*]})" \
    "${apt_get[@]}" install --no-install-recommends "${missing_lean[@]}" || status=$?
fi
restore_units "$links_before"
release_services
[ "$status" -eq 0 ] || exit "$status"
make_test_locale "${1:-run}"
