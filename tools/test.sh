#!/usr/bin/env bash
# Builds fxplot and runs every test: the unit, dialog and end-to-end suites (the latter on Xvfb,
# under openbox, and on Wayland under Weston), every unit test (all but the end-to-end label)
# again in a Debug build, with assertions on, under AddressSanitizer and
# UndefinedBehaviorSanitizer, with the sound server's address on a socket that must see no
# connection, and the X11 monkey test on that build's program; the tests of what crosses threads
# (the sound output's worker, and messages posted to a dialog) under ThreadSanitizer; the
# evaluator's fuzz target for a bounded time with its dictionary; and a build from a clean copy
# as a user would make it with a test-only package missing. Every part is asked for explicitly: a
# missing package fails the configure, and a skipped test fails the run.
# Usage: tools/test.sh [main]; with "main", only the main build and all its tests (as
# tools/test_on.sh runs them on another Debian release). Each stage's line says when it began.
# Environment: FX_FUZZ_SECONDS (default 120), FX_JOBS (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-all}" in
  all | main) stages="${1:-all}" ;;
  *) echo "usage: $0 [main]" >&2; exit 2 ;;
esac
tools/install_deps.sh test

jobs="${FX_JOBS:-$(nproc)}"
# Every build here is warning-free with each compiler that Debian 12 and 13 ship (GCC 12 and 14,
# clang 14 and 19), and a new warning fails the run; a user's build only shows it.
warnings_fail=-DCMAKE_COMPILE_WARNING_AS_ERROR=ON
fuzz_seconds="${FX_FUZZ_SECONDS:-120}"

# Every test must run: a skipped one fails the run.
no_skips() {
  if grep -q 'tests did not run' "$1"; then
    echo "FAIL: tests were skipped; the test command needs every one of them to run" >&2
    exit 1
  fi
}

# stage TEXT: the stage's heading, with the seconds since the command began.
stage() { echo "== $* (at ${SECONDS} s)"; }

# main_build: the main build and all its tests.
main_build() {
  stage "main build and all tests"
  cmake -S . -B build -G Ninja "$warnings_fail" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFX_BUILD_GUI=ON -DFX_BUILD_TESTS=ON -DFX_BUILD_BENCH=ON -DFX_SANITIZE=OFF \
    -DFX_BUILD_FUZZ=OFF >/dev/null
  cmake --build build -j "$jobs"
  ctest --test-dir build --output-on-failure -j "$jobs" | tee build/ctest.log
  no_skips build/ctest.log
}

if [ "$stages" = main ]; then
  main_build
  stage "done"
  exit 0
fi

stage "sanitizer build with assertions: every unit test, none reaching the sound server"
cmake -S . -B build-sanitize -G Ninja "$warnings_fail" -DCMAKE_BUILD_TYPE=Debug -DFX_SANITIZE=ON \
  -DFX_BUILD_TESTS=ON -DFX_BUILD_BENCH=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
  tests/audio/count_server_contacts.sh \
  ctest --test-dir build-sanitize --label-exclude e2e --output-on-failure -j "$jobs" |
  tee build-sanitize/ctest.log
no_skips build-sanitize/ctest.log
# The X11 monkey on the sanitized program: a report ends the program (no recovery), and the test
# fails on the program's end or on anything it wrote; leaks are reported at its end, but for
# those of the system's libraries named in the suppressions, which name the toolkit's functions
# on an allocation's whole stack (hence the slow unwinder, which walks through the toolkit).
stage "sanitizer build: the X11 monkey"
ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/e2e/leak_suppressions.txt:print_suppressions=0" \
  ctest --test-dir build-sanitize -R '^e2e_x11_monkey$' --no-tests=error --output-on-failure |
  tee build-sanitize/monkey.log
no_skips build-sanitize/monkey.log

stage "thread sanitizer build: the sound output and the messages posted across threads"
# Only these tests: the toolkit's own code is not built for ThreadSanitizer, and its event queue's
# handover of a posted message is left out by tools/tsan.supp (the reasons are there).
cmake -S . -B build-tsan -G Ninja "$warnings_fail" -DCMAKE_BUILD_TYPE=Debug \
  -DFX_SANITIZE_THREAD=ON -DFX_SANITIZE=OFF -DFX_BUILD_TESTS=ON -DFX_BUILD_BENCH=OFF >/dev/null
cmake --build build-tsan -j "$jobs" --target audio_tests wnd_tests
export TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tools/tsan.supp"
build-tsan/tests/audio/audio_tests --gtest_brief=1
QT_QPA_PLATFORM=offscreen build-tsan/tests/wnd/wnd_tests --gtest_filter='PostMessage.*' \
  --gtest_brief=1
unset TSAN_OPTIONS

stage "fuzzing the evaluator for ${fuzz_seconds} s"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja "$warnings_fail" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFX_BUILD_FUZZ=ON -DFX_BUILD_GUI=OFF -DFX_BUILD_TESTS=OFF \
  -DFX_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target reduce_fuzz
rm -rf build-fuzz/corpus && cp -r fuzz/corpus build-fuzz/corpus
build-fuzz/fuzz/reduce_fuzz -max_total_time="$fuzz_seconds" -max_len=400 -timeout=10 \
  -dict=build-fuzz/fuzz/reduce_fuzz.dict -print_final_stats=1 build-fuzz/corpus 2>&1 | tail -n 12

main_build

stage "a user's build from a clean copy, with muparser missing"
tools/check_user_build.sh
stage "done"
