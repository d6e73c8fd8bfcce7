#!/usr/bin/env bash
# Runs the end-to-end suite again and again, as `ctest -L e2e -j2`, beside one extra busy
# process, and reports every failure. Builds nothing: build first (tools/test.sh, or cmake).
# Usage: tools/soak_e2e.sh [RUNS] [-- CTEST_ARGS...]   (RUNS defaults to 20)
# Environment: FX_BUILD_DIR (default build), FX_SOAK_DIR (default $FX_BUILD_DIR/soak): one log per
# run, and for a failing run the work directories (screenshots, program logs) of its failed
# tests. Exit status 1 when any run failed.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=20
if [ $# -gt 0 ] && [ "$1" != -- ]; then runs="$1"; shift; fi
[ "${1:-}" != -- ] || shift
build="${FX_BUILD_DIR:-build}"
soak="${FX_SOAK_DIR:-$build/soak}"
[ -f "$build/CTestTestfile.cmake" ] || { echo "no build in $build: build first" >&2; exit 2; }
rm -rf "$soak" && mkdir -p "$soak"

yes >/dev/null &
busy=$!
trap 'kill "$busy" 2>/dev/null || true' EXIT

failed_runs=0
durations=()
for run in $(seq 1 "$runs"); do
  log="$soak/run$run.log"
  started=$SECONDS
  status=0
  ctest --test-dir "$build" -L e2e -j2 --output-on-failure "$@" >"$log" 2>&1 || status=$?
  durations+=($((SECONDS - started)))
  # A skipped test (a tool missing) would make the soak prove nothing.
  if grep -q 'tests did not run' "$log"; then status=1; fi
  if [ "$status" -eq 0 ]; then
    echo "run $run/$runs: passed in ${durations[-1]} s"
    continue
  fi
  failed_runs=$((failed_runs + 1))
  failed=$(sed -n 's/^[[:space:]]*[0-9]* - \(e2e_[A-Za-z0-9_]*\) .*/\1/p' "$log" | tr '\n' ' ')
  echo "run $run/$runs: FAILED in ${durations[-1]} s: ${failed:-see $log}"
  for test in $failed; do
    dir=$(find "$build/tests" -maxdepth 2 -type d -name "$test" | head -n 1)
    [ -z "$dir" ] || cp -r "$dir" "$soak/run$run-$test"
  done
done

sorted=$(printf '%s\n' "${durations[@]}" | sort -n)
echo "soak: $runs runs, $failed_runs failed; run time min $(head -n 1 <<<"$sorted") s," \
  "median $(sed -n "$(((runs + 1) / 2))p" <<<"$sorted") s, max $(tail -n 1 <<<"$sorted") s;" \
  "logs in $soak"
[ "$failed_runs" -eq 0 ]
