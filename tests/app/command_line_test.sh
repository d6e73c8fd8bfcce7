#!/usr/bin/env bash
# The program started from a terminal with no display at all (an empty environment, an empty
# runtime folder): --help, --version and faulty command lines, each checked for its exit status,
# its standard output and its standard error; and the one-line report when no window can be
# opened, for each way a display or platform can be missing.
# Usage: command_line_test.sh PROGRAM VERSION
set -uo pipefail
program="$1"
version="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
failures=0

usage_first_line='Usage: fxplot [OPTION]...'
no_window='fxplot: cannot open a window: '

# check NAME STATUS STDOUT STDERR [VAR=VALUE...] -- [ARGUMENT...]
# STDOUT and STDERR are what the streams must hold: "=TEXT" the whole text, "!PATTERN" one line
# that matches an extended regular expression, "~PATTERN" a first line that matches it, "usage"
# the usage text, "" nothing.
check() {
  local name="$1" status="$2" out="$3" err="$4"
  shift 4
  local vars=()
  while [ "$1" != -- ]; do vars+=("$1"); shift; done
  shift
  local actual=0
  # A program that opens its window after all is stopped (status 124) rather than waited for.
  timeout 30 env -i PATH="$PATH" XDG_RUNTIME_DIR="$work/runtime" "${vars[@]}" "$program" "$@" \
    >"$work/out" 2>"$work/err" </dev/null || actual=$?
  local fault=""
  [ "$actual" -eq "$status" ] || fault="exit status $actual, not $status"
  stream_holds "$work/out" "$out" || fault="$fault; standard output not as expected"
  stream_holds "$work/err" "$err" || fault="$fault; standard error not as expected"
  if [ -n "$fault" ]; then
    echo "FAIL: $name: ${fault#; }" >&2
    echo "--- stdout:" >&2; cat "$work/out" >&2
    echo "--- stderr:" >&2; cat "$work/err" >&2
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

stream_holds() {
  local file="$1" expected="$2"
  case "$expected" in
    "") [ ! -s "$file" ] ;;
    =*) [ "$(cat "$file"; echo .)" = "${expected#=}"$'\n.' ] ;;
    "!"*) [ "$(wc -l <"$file")" -eq 1 ] && grep -Eq -- "${expected#!}" "$file" ;;
    "~"*) head -n 1 "$file" | grep -Eq -- "${expected#\~}" ;;
    usage) [ "$(head -n 1 "$file")" = "$usage_first_line" ] &&
             grep -q -- '^  -platform NAME' "$file" && grep -q -- '--version' "$file" &&
             grep -q -- '^  QT_SCALE_FACTOR' "$file" ;;
  esac
}

# An error: one line naming the fault, an empty line, then the usage.
error_then_usage() {
  local name="$1" line="$2"
  shift 2
  check "$name" 2 "" "~^fxplot: $line\$" -- "$@"
  tail -n +3 "$work/err" >"$work/err.usage"
  if ! stream_holds "$work/err.usage" usage || [ -n "$(sed -n 2p "$work/err")" ]; then
    echo "FAIL: $name: the error is not followed by an empty line and the usage" >&2
    failures=$((failures + 1))
  fi
}

check "--version" 0 "=fxplot $version" "" -- --version
check "--help" 0 usage "" -- --help
check "-h" 0 usage "" -- -h
check "--help behind a toolkit option" 0 usage "" -- -platform offscreen --help

error_then_usage "unknown option" "unknown option '--bogus'" --bogus
error_then_usage "unknown short option" "unknown option '-x'" -x
error_then_usage "toolkit option without its value" "option '-platform' needs a value" -platform
error_then_usage "an argument" "unexpected argument 'notes.txt': fxplot opens no files" notes.txt

check "no display" 1 "" \
  "=${no_window}no display is set; set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland), or run it under xvfb-run" --
check "a display that does not answer" 1 "" \
  "=${no_window}no display answers at DISPLAY=:9999; start it, set DISPLAY or WAYLAND_DISPLAY to a running one, or run it under xvfb-run" \
  DISPLAY=:9999 --
check "a Wayland display that does not answer" 1 "" \
  "!^${no_window}no display answers at WAYLAND_DISPLAY=absent-0; " WAYLAND_DISPLAY=absent-0 --
check "a platform that is not installed" 1 "" \
  "=${no_window}the platform \"nosuch\" (from -platform) is not installed or its display is not running; start that display, or name another platform (xcb, wayland or offscreen)" \
  -- -platform nosuch
check "a platform without its display" 1 "" \
  "!^${no_window}the platform \"wayland\" \\(from QT_QPA_PLATFORM\\) " QT_QPA_PLATFORM=wayland --
check "the command line names the platform over the environment" 1 "" \
  "!^${no_window}the platform \"xcb\" \\(from -platform\\) " QT_QPA_PLATFORM=offscreen -- --platform xcb

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed" >&2; exit 1; }
echo PASS
