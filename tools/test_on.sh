#!/usr/bin/env bash
# Runs the test command on another Debian release than the machine's, in a Debian system made
# here with debootstrap (build-<codename>/root), from a copy of the work tree as it stands
# (tracked and new files, nothing built). The system gets the packages through the test command
# itself, from the mirror that this machine's own apt sources name. Inside it the tests start
# their own X servers, session buses and sound servers, as they do here.
# Usage: tools/test_on.sh 12|13 [main]   (main: only the main build and all its tests)
# Needs root, for debootstrap and the system's mounts; installs debootstrap when it is missing.
# The mounts live in a mount namespace of their own and every process inside in a process
# namespace of its own, so that neither outlives the run, however it ends; they are also
# unmounted on the way out. Environment: FX_JOBS, FX_FUZZ_SECONDS (passed on to the test command).
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "FAIL: $*" >&2; exit 1; }

case "${1:-}" in
  12) codename=bookworm ;;
  13) codename=trixie ;;
  *) echo "usage: $0 12|13 [main]" >&2; exit 2 ;;
esac
case "${2:-all}" in
  all) test_args=() ;;
  main) test_args=(main) ;;
  *) echo "usage: $0 12|13 [main]" >&2; exit 2 ;;
esac
[ "$(id -u)" -eq 0 ] || fail "making a Debian system needs root: sudo $0 $*"

top="$PWD"
base="$top/build-$codename"
root="$base/root"
log="$base/make.log"
source_dir=/srv/fxplot
mkdir -p "$base"

# phase TEXT COMMAND...: runs COMMAND with its output in the log, in one line saying what it does
# and whether it worked; on failure the log's last lines follow.
phase() {
  local text="$1" status=0 began=$SECONDS
  shift
  printf '%s (log: %s) ... ' "$text" "${log#"$top"/}"
  "$@" >>"$log" 2>&1 </dev/null || status=$?
  if [ "$status" -eq 0 ]; then
    echo "done ($((SECONDS - began)) s)"
  else
    echo failed
    tail -n 15 "$log" >&2
  fi
  return "$status"
}

# The machine's release (its codename), from os-release.
host_codename() {
  local VERSION_CODENAME=""
  # shellcheck disable=SC1091
  . /etc/os-release
  [ -n "$VERSION_CODENAME" ] || fail "/etc/os-release names no release codename"
  echo "$VERSION_CODENAME"
}

# apt_sources: "URI SUITE" for every Debian package source (type deb) that this machine's apt
# reads, from the one-line lists and the deb822 .sources files, in apt's order.
apt_sources() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    # deb [options] URI SUITE COMPONENT...
    sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$file" | awk '$1 == "deb" && NF >= 3 { print $2, $3 }'
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    # Stanzas apart by blank lines; fields Types, URIs, Suites (lists), Enabled.
    awk '
      function flush(   i, j, u, s, nu, ns) {
        if (types ~ /(^| )deb( |$)/ && enabled !~ /^[Nn][Oo]$/) {
          nu = split(uris, u, " "); ns = split(suites, s, " ")
          for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++) print u[i], s[j]
        }
        types = uris = suites = enabled = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      /^[ \t]/ { if (field == "uris") uris = uris " " $0; next }
      {
        field = tolower(substr($0, 1, index($0, ":") - 1)); value = substr($0, index($0, ":") + 1)
        gsub(/^[ \t]+|[ \t]+$/, "", value)
        if (field == "types") types = value
        else if (field == "uris") uris = value
        else if (field == "suites") suites = value
        else if (field == "enabled") enabled = value
      }
      END { flush() }' "$file"
  done
}

# mirror_for SUFFIX: the first URI that serves this machine's release with that suffix ("" for
# the release itself, "-security", "-updates"); nothing when none does.
mirror_for() {
  local suite="$host$1" uri got
  while read -r uri got; do
    if [ "$got" = "$suite" ] || [ "$got" = "$suite/" ]; then
      echo "${uri%/}"
      return 0
    fi
  done < <(apt_sources)
}

# write_sources: the new system's list, the machine's mirrors for the other release.
write_sources() {
  local suffix uri
  for suffix in "" -updates -security; do
    uri=$(mirror_for "$suffix")
    [ -z "$uri" ] || echo "deb $uri $codename$suffix main"
  done >"$root/etc/apt/sources.list"
  # Package scripts start no services in the new system.
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod 755 "$root/usr/sbin/policy-rc.d"
}

# mounts_under DIR: the mount points at or under DIR that this mount namespace sees.
mounts_under() {
  awk -v dir="$1" '$5 == dir || index($5, dir "/") == 1 { print $5 }' /proc/self/mountinfo
}

# make_system: debootstrap's minimal system, made once (the mark says it was made whole).
make_system() {
  [ -e "$base/made" ] && return 0
  local mounted
  mounted=$(mounts_under "$root")
  [ -z "$mounted" ] || fail "something is mounted under $root: $mounted"
  rm -rf --one-file-system "$root"
  : >"$log"
  if ! command -v debootstrap >/dev/null 2>&1; then
    phase "Installing debootstrap" env DEBIAN_FRONTEND=noninteractive apt-get -q -y install \
      debootstrap || phase "Updating the package lists, then installing debootstrap" bash -c \
      'apt-get -q update && DEBIAN_FRONTEND=noninteractive apt-get -q -y install debootstrap'
  fi
  local include=()
  [[ "$mirror" != https:* ]] || include=(--include=ca-certificates)
  phase "Making a Debian $1 ($codename) system in ${root#"$top"/} from $mirror" \
    debootstrap --variant=minbase "${include[@]}" "$codename" "$root" "$mirror"
  write_sources
  touch "$base/made"
}

# copy_tree: the work tree's source files, as they stand, into the system (its own builds kept).
copy_tree() {
  local dest="$root$source_dir"
  mkdir -p "$dest"
  find "$dest" -mindepth 1 -maxdepth 1 ! -name 'build*' -exec rm -rf --one-file-system {} +
  git ls-files -z --cached --others --exclude-standard |
    tar --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -xf - -C "$dest"
}

host=$(host_codename)
mirror=$(mirror_for "")
[ -n "$mirror" ] || fail "no apt source of this machine serves its release $host (type deb)"
make_system "$1"
copy_tree
cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

# Inside new mount and process namespaces: the system's file systems, then the test command as
# root in a clean environment (no locale set, as on a CI runner). The trap unmounts them on every
# way out; the namespaces' end takes the rest, and every process left inside, with them. An
# interrupt or a stop of this script kills unshare (which ignores both while it waits), and with it
# the namespace's first process (--kill-child), whose end the kernel brings to every other.
echo "== the test command on Debian $1 ($codename), in ${root#"$top"/} (at ${SECONDS} s)"
unshare --mount --propagation private --pid --fork --kill-child -- bash -c '
  set -euo pipefail
  root=$1 source_dir=$2; shift 2
  unmount_all() {
    local point
    for point in dev/shm dev/pts dev tmp run sys proc; do
      ! mountpoint -q "$root/$point" || umount -l "$root/$point" || true
    done
  }
  trap unmount_all EXIT
  mount -t proc proc "$root/proc"
  mount -t sysfs -o ro sysfs "$root/sys"
  mount -t tmpfs -o mode=755 tmpfs "$root/dev"
  for device in null zero full random urandom tty; do
    touch "$root/dev/$device"
    mount --bind "/dev/$device" "$root/dev/$device"
  done
  mkdir -p "$root/dev/pts" "$root/dev/shm"
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
  ln -s pts/ptmx "$root/dev/ptmx"
  ln -s /proc/self/fd "$root/dev/fd"
  mount -t tmpfs tmpfs "$root/dev/shm"
  mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
  mount -t tmpfs -o mode=755 tmpfs "$root/run"
  chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root CI="${CI:-}" FX_JOBS="${FX_JOBS:-}" FX_FUZZ_SECONDS="${FX_FUZZ_SECONDS:-}" \
    bash -c "cd \"$source_dir\" && exec tools/test.sh \"\$@\"" bash "$@"
' bash "$root" "$source_dir" "${test_args[@]}" &
inner=$!
trap 'kill -KILL "$inner" 2>/dev/null || true' INT TERM HUP
status=0
wait "$inner" || status=$?
while kill -0 "$inner" 2>/dev/null; do
  status=0
  wait "$inner" || status=$?
done
trap - INT TERM HUP
left=$(mounts_under "$root")
[ -z "$left" ] || fail "mounts were left under $root: $left"
[ "$status" -eq 0 ] || fail "the test command on Debian $1 ($codename) ended with status $status"
echo "the test command passed on Debian $1 ($codename) (at ${SECONDS} s)"
