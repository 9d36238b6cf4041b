#!/usr/bin/env bash
# Screenshots of the timedemo's scenes at 1024x768 (seeded, fixed step), recorded once
# and compared after every change to the drawing code: what the player sees must stay the same
# to the byte. The pixel data are compared (tests' png_pixel_diff), not the files.
#   ./scripts/pixel_check.sh record DIR   [BUILD]   keep the current build's shots in DIR
#   ./scripts/pixel_check.sh compare DIR  [BUILD]   shoot again and compare with DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mode=${1:?record or compare}
ref=${2:?a folder for the reference shots}
build=${3:-$here/../build}
tools=${PIXEL_TOOLS:-$build}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi
# shellcheck source=scripts/timedemo_scenes.sh
source "$here/timedemo_scenes.sh"

out=$(mktemp -d)
for name in ${PIXEL_SCENES:-${scene_names[@]}}; do
  run_scene "$build" "$name" 1024 768 "$out" shots || echo "scene $name: the game ended with an error" >&2
done

if [ "$mode" = record ]; then
  mkdir -p "$ref"
  cp -r "$out"/. "$ref"/
  echo "recorded $(find "$ref" -name '*.png' | wc -l) shots in $ref"
  rm -rf "$out"
  exit 0
fi

failed=0 checked=0
while IFS= read -r shot; do
  rel=${shot#"$ref"/}
  checked=$((checked + 1))
  if ! report=$("$tools/tests/png_pixel_diff" "$shot" "$out/$rel"); then
    echo "DIFFERENT: $rel: $report" >&2
    failed=$((failed + 1))
  fi
done < <(for name in ${PIXEL_SCENES:-${scene_names[@]}}; do find "$ref/$name" -name '*.png'; done | sort)
if [ "$failed" -eq 0 ]; then rm -rf "$out"; else echo "the new shots are kept in $out" >&2; fi
echo "$((checked - failed)) passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$checked" -gt 0 ]
