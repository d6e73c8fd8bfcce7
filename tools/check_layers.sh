#!/usr/bin/env bash
# Checks that every file includes only from its own layer and the layers below it, that Qt is
# included only inside the window-system layer (and the test support that drives it), and that the
# sound server's client library is included only inside the sound output layer (and the tests'
# own tools that record from a server). The layers are
# listed here once: the project's CMakeLists.txt, tests/CMakeLists.txt and the README's table must
# name them in this order.
# Usage: tools/check_layers.sh [SOURCE_ROOT]   (default: the project's own tree)
# A file's layer is the longest folder of the table below that holds it; an include names its
# folder ("eval/number_text.h"), and a bare name ("app_fixture.h") is the including file's own.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"

# The layers of the product, bottom to top: each may use those before it.
layers=(formulas eval sound types res audio wnd plot commands app)

# Layer: the folders its files may include from (its own first). Bottom to top.
declare -A allowed=(
  [formulas]="formulas"
  [eval]="eval formulas"
  [sound]="sound"
  [types]="types"
  [res]="res types"
  [audio]="audio"
  [wnd/qt]="wnd/qt wnd types res"
  [wnd]="wnd wnd/qt types res"
  [plot]="plot eval formulas types wnd sound"
  [commands]="commands eval formulas types res wnd"
  [app]="app commands plot wnd audio types res sound formulas eval"
  [tests/support]="tests/support wnd wnd/qt types res audio"
  [tests]="any"
  [bench]="bench tests/support app commands plot wnd audio sound types res eval formulas"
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

# The layers that a file names, in the order it names them: "add_subdirectory(NAME)" in a
# CMakeLists.txt, a table row that begins with `NAME/` in the README.
named_layers() {
  local file="$1" pattern="$2" name
  { grep -oE "$pattern" "$file" || true; } | sed -E "s#$pattern#\1#" | while IFS= read -r name; do
    for layer in "${layers[@]}"; do
      if [ "$name" = "$layer" ]; then echo "$name"; fi
    done
  done | tr '\n' ' '
}
# Checks the order in which `file` names the layers against the list; `some` allows a file that
# leaves some out (tests/ has no folder for every layer).
check_order() {
  local file="$1" pattern="$2" some="${3:-}"
  [ -f "$file" ] || return 0
  local named expected="" layer
  named=$(named_layers "$file" "$pattern")
  for layer in "${layers[@]}"; do
    if [ -z "$some" ] || [[ " $named" == *" $layer "* ]]; then expected+="$layer "; fi
  done
  [ "$named" = "$expected" ] || fault "$file" "names the layers as \"$named\", not as \"$expected\""
}
subdirectory='^[[:space:]]*add_subdirectory\(([a-z]+)\)'
check_order CMakeLists.txt "$subdirectory"
check_order tests/CMakeLists.txt "$subdirectory" some
check_order README.md '^\| `([a-z]+)/`'
for layer in "${layers[@]}"; do
  [ -n "${allowed[$layer]+set}" ] || fault tools/check_layers.sh "layer $layer has no include list"
done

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
      \<pulse/*)
        case " audio tests " in *" $layer "*) ;; *) fault "$file" "includes the sound server's library ($target) outside the sound output layer" ;; esac ;;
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
  echo "$faults fault(s) against the layering" >&2
  exit 1
fi
echo "includes point only downward"
