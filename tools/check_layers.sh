#!/usr/bin/env bash
# Checks that every file includes only from its own layer and the layers below it, and that Qt is
# included only inside the window-system layer (and the test support that drives it).
# Usage: tools/check_layers.sh [SOURCE_ROOT]   (default: the project's own tree)
# A file's layer is the longest folder of the table below that holds it; an include names its
# folder ("eval/number_text.h"), and a bare name ("app_fixture.h") is the including file's own.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"

# Layer: the folders its files may include from (its own first). Bottom to top.
declare -A allowed=(
  [formulas]="formulas"
  [eval]="eval formulas"
  [types]="types"
  [res]="res types"
  [wnd/qt]="wnd/qt wnd types res"
  [wnd]="wnd wnd/qt types res"
  [plot]="plot eval formulas types wnd"
  [commands]="commands formulas types wnd"
  [app]="app commands plot wnd types res formulas eval"
  [tests/support]="tests/support wnd wnd/qt types res"
  [tests]="any"
  [bench]="bench tests/support plot wnd types eval formulas"
  [fuzz]="fuzz eval formulas"
)
# Where Qt may be included; the layer's public headers in wnd/ stay plain C++.
qt_folders=" wnd/qt wnd tests/support tests "

layer_of() {
  local folder="$1"
  while [ -n "$folder" ] && [ "$folder" != . ]; do
    [ -n "${allowed[$folder]+set}" ] && { echo "$folder"; return; }
    [ "$folder" = "${folder%/*}" ] && break
    folder="${folder%/*}"
  done
  # The layer "tests" covers every folder under tests/.
  case "$1" in tests/*) echo tests ;; *) echo "" ;; esac
}

faults=0
fault() { echo "$1: $2" >&2; faults=$((faults + 1)); }

cd "$root"
while IFS= read -r file; do
  file="${file#./}"
  folder="${file%/*}"
  [ "$folder" != "$file" ] || folder=.
  layer=$(layer_of "$folder")
  [ -n "$layer" ] || continue
  while IFS= read -r line; do
    [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([^[:space:]]+) ]] || continue
    target="${BASH_REMATCH[1]}"
    case "$target" in
      \<Q*)
        case "$qt_folders" in *" $layer "*) ;; *) fault "$file" "includes Qt ($target) outside the window-system layer" ;; esac
        if [ "$layer" = wnd ] && [ "${file%.h}" != "$file" ]; then
          fault "$file" "a public header of the layer includes Qt ($target)"
        fi ;;
      \"*/*\")
        included="${target//\"/}"
        included="${included%/*}"
        ok=0
        for from in ${allowed[$layer]}; do
          if [ "$from" = any ] || [ "$from" = "$included" ]; then ok=1; fi
        done
        if [ "$layer" = wnd ] && [ "${file%.h}" != "$file" ] && [ "$included" = wnd/qt ]; then
          fault "$file" "a public header of the layer includes an internal one ($target)"
        fi
        [ "$ok" -eq 1 ] || fault "$file" "layer $layer may not include $target" ;;
    esac
  done <"$file"
done < <(find . -path ./.git -prune -o -path './build*' -prune -o \
           \( -name '*.h' -o -name '*.cpp' \) -print | sort)

if [ "$faults" -gt 0 ]; then
  echo "$faults include(s) against the layering" >&2
  exit 1
fi
echo "includes point only downward"
