#!/usr/bin/env bash
# Builds fxplot from a clean copy of the tree as a user would, with a package that only the
# benchmarks need missing (muparser) while GoogleTest and Google Benchmark stay installed:
# - the README's run command builds the program and, with no display, ends with its one-sentence
#   advice;
# - the README's by-hand build configures and builds;
# - both say in one configure line that the benchmarks were left out, and why.
# The package is hidden with CMake's own switch for a package that is not there
# (CMAKE_DISABLE_FIND_PACKAGE_muparser), set in a toolchain file given through the environment,
# so that neither command is run any differently from the README.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo 'set(CMAKE_DISABLE_FIND_PACKAGE_muparser ON)' >"$work/no_muparser.cmake"
export CMAKE_TOOLCHAIN_FILE="$work/no_muparser.cmake"

# copy_tree DIR: the source files as they stand in the work tree (tracked or new), nothing built;
# from a copy without its repository (as tools/test_on.sh makes), every file but the builds.
copy_tree() {
  mkdir -p "$1"
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard | tar --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -xf - -C "$1"
  else
    tar --exclude='./build*' --exclude=./out --exclude=./Testing -cf - . | tar -xf - -C "$1"
  fi
}
left_out='^-- fxplot: benchmarks left out, not installed: muparser'

echo "== the run command without muparser and without a display"
copy_tree "$work/run"
status=0
(cd "$work/run" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM tools/run.sh) \
  >"$work/run.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || { cat "$work/run.log" >&2; fail "run command ended with $status, not 1"; }
grep -q "$left_out" "$work/run.log" || { cat "$work/run.log" >&2; fail "no line saying what was left out"; }
grep -q '^fxplot needs a display' "$work/run.log" || { cat "$work/run.log" >&2; fail "no display advice"; }
[ -x "$work/run/build/app/fxplot" ] || fail "the run command did not build the program"

echo "== the by-hand build without muparser"
copy_tree "$work/hand"
(cd "$work/hand" && cmake -S . -B build -G Ninja && cmake --build build) >"$work/hand.log" 2>&1 \
  || { tail -n 40 "$work/hand.log" >&2; fail "the by-hand build failed"; }
grep -q "$left_out" "$work/hand.log" || fail "the by-hand configure did not say what it left out"
[ -x "$work/hand/build/app/fxplot" ] || fail "the by-hand build did not build the program"
[ -x "$work/hand/build/tests/eval/eval_tests" ] || fail "the tests were not built though GoogleTest is there"
[ ! -e "$work/hand/build/bench/eval_bench" ] || fail "the benchmarks were built without muparser"
echo "both builds passed without muparser"
