#!/usr/bin/env bash
# The manual page renders without a single warning under groff (-ww: every warning) and mandoc's
# lint (every message, style hints included). Exit status 77 when a formatter is missing.
# Usage: check_manual_page.sh PAGE
set -euo pipefail
page="$1"
for tool in groff mandoc; do
  command -v "$tool" >/dev/null 2>&1 ||
    { echo "SKIP: $tool not installed (tools/install_deps.sh test installs it)"; exit 77; }
done
status=0
groff_report=$(groff -man -ww -z "$page" 2>&1) || status=$?
mandoc_report=$(mandoc -T lint -W style "$page" 2>&1) || status=$?
if [ -n "$groff_report$mandoc_report" ] || [ "$status" -ne 0 ]; then
  printf '%s\n' "$groff_report" "$mandoc_report" >&2
  echo "FAIL: $page does not render cleanly" >&2
  exit 1
fi
echo "PASS: $page renders without warnings"
