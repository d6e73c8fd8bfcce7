#!/usr/bin/env bash
# The README's Keyboard table and the manual page's keys in the plot are the plot's key table
# (app/plot_keys.cpp) as key_docs prints it: each stands between two marker lines in its
# document. Without --write, a document that differs fails with the difference; with --write,
# the documents are written anew from the table.
# Usage: key_docs.sh KEY_DOCS_PROGRAM SOURCE_DIR [--write]
set -euo pipefail
program="$1"
source_dir="$2"
write="${3:-}"

# document|format|begin marker|end marker
made_by="keys: made from app/plot_keys.cpp by tests/app/key_docs.sh"
documents=(
  "README.md|markdown|<!-- $made_by -->|<!-- end of keys -->"
  "docs/fxplot.1.in|roff|.\\\" $made_by|.\\\" end of keys"
)

status=0
for entry in "${documents[@]}"; do
  IFS='|' read -r document format begin end <<<"$entry"
  path="$source_dir/$document"
  table=$("$program" "$format")
  if [ "$(grep -cxF -- "$begin" "$path")" -ne 1 ] ||
    [ "$(grep -cxF -- "$end" "$path")" -ne 1 ]; then
    echo "FAIL: $document needs the lines '$begin' and '$end' once each" >&2
    status=1
    continue
  fi
  # The document with the lines between the markers replaced by the table.
  made=$(TABLE="$table" BEGIN="$begin" END="$end" awk '
    $0 == ENVIRON["END"] { inside = 0 }
    !inside { print }
    $0 == ENVIRON["BEGIN"] { print ENVIRON["TABLE"]; inside = 1 }
  ' "$path")
  if [ "$write" = --write ]; then
    printf '%s\n' "$made" >"$path"
    echo "wrote the keys into $document"
  elif ! diff -u "$path" <(printf '%s\n' "$made") >&2; then
    echo "FAIL: $document's keys differ from the key table; tests/app/key_docs.sh" \
      "$program $source_dir --write writes them in" >&2
    status=1
  fi
done
if [ "$status" -eq 0 ] && [ "$write" != --write ]; then
  echo "PASS: the documents list the keys of the key table"
fi
exit "$status"
