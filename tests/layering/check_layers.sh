#!/usr/bin/env bash
# The layers point down only. Every source file's `#include "folder/..."` lines are checked
# against the table below, and SDL and GL headers against the folders that may use them. Each
# forbidden include is reported as FILE:LINE with the include and the folder's allowance; the
# exit code is 1 when there is one.
#   tests/layering/check_layers.sh [SOURCE_ROOT]     (defaults to this checkout)
set -uo pipefail
root="$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/../..}" && pwd)"

# Which folders each folder's sources may include, its own always among them. The lowest layer
# comes first; a folder that does not exist (yet) is simply skipped. Includes of a folder that
# is not in the table (a tool's own subfolders) are not checked.
declare -A may_include=(
  [platform]="platform"
  [engine]="platform engine"
  [render]="platform engine render"
  [sound]="platform engine sound"
  [ui]="platform engine render sound ui"
  [game]="platform engine render sound ui game"
  [screens]="platform engine render sound ui game screens"
  [app]="platform engine render sound ui game screens app"
  [modules]="modules"
  [tools]="tools"
)
layers=(platform engine render sound ui game screens app modules tools)

# System headers that belong to one layer: SDL to the platform (and the display-mode chooser, a
# module of its own loaded at run time), GL to the renderer.
declare -A system_header_folders=(
  [SDL]="platform modules"
  [GL]="render"
)
system_header_pattern() {
  case "$1" in
    SDL) echo '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(SDL2/)?SDL[^>]*>' ;;
    GL) echo '^[[:space:]]*#[[:space:]]*include[[:space:]]*<GL/[^>]*>' ;;
  esac
}

violations=0
report() {
  echo "$1" >&2
  violations=$((violations + 1))
}

contains() {
  local word="$1" list="$2"
  [[ " $list " == *" $word "* ]]
}

sources_of() {
  find "$root/$1" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.hpp' \) | sort
}

for folder in "${layers[@]}"; do
  [ -d "$root/$folder" ] || continue
  allowed="${may_include[$folder]}"
  while IFS= read -r file; do
    rel="${file#"$root"/}"
    # Quoted includes with a folder: the folder must be one the table allows.
    while IFS=: read -r line text; do
      target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$text")
      [[ "$target" == */* ]] || continue
      top="${target%%/*}"
      [ -n "${may_include[$top]+set}" ] || continue
      if ! contains "$top" "$allowed"; then
        report "$rel:$line: includes \"$target\", but $folder/ may include only: $allowed"
      fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
    for kind in "${!system_header_folders[@]}"; do
      contains "$folder" "${system_header_folders[$kind]}" && continue
      while IFS=: read -r line text; do
        report "$rel:$line: includes a $kind header (${text#"${text%%[![:space:]]*}"}), but only these folders may: ${system_header_folders[$kind]}"
      done < <(grep -nE "$(system_header_pattern "$kind")" "$file")
    done
  done < <(sources_of "$folder")
done

if [ "$violations" -gt 0 ]; then
  echo "$violations forbidden include(s): the layers must point down only (table in $0)" >&2
  exit 1
fi
echo "layers point down only: ${layers[*]}"
