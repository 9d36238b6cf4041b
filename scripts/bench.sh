#!/usr/bin/env bash
# The timedemo: the real game, scripted, over five scenes at three window sizes under Xvfb
# with Mesa's llvmpipe, plus a paced run, the time to the first frame and the peak memory at
# the main menu, each against a bare SDL window with a GL context (tests' bare_gl_window).
#   ./scripts/bench.sh [BUILD_DIR]      (BENCH_RUNS=N repeats, default 3; medians are shown)
# Frame times come from the game's own --frame-times record: wall-clock time from one swap to
# the next, and the process's CPU time (all threads, llvmpipe's too) in the same span.
# The "layers" column divides a scene's CPU time per frame by what one window-sized,
# alpha-blended textured layer costs at that size on this machine in the same run (tests'
# layer_floor) measured right before each run, so it means the same on a fast machine and a
# slow or busy one; the paced run has one too (at 640x480), beside its share of a core,
# which moves with the machine.
# BENCH_ATTRIBUTE=1 adds where each scene's frame goes at 1024x768: the CPU time per frame
# with each of llvmpipe's stages turned off by LP_PERF.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${BENCH_RUNS:-3}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1400x1050x24 -nolisten tcp" "$0" "$@"
fi
# shellcheck source=scripts/timedemo_scenes.sh
source "$here/timedemo_scenes.sh"
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# fps, median ms, p99 ms, CPU ms per frame and CPU share of a core over frames FIRST..LAST.
frame_stats() {  # file first last
  local sorted
  sorted=$(awk -v a="$2" -v b="$3" '$1 >= a && $1 <= b { print $2 }' "$1" | sort -n)
  awk -v a="$2" -v b="$3" -v sorted="$sorted" '$1 >= a && $1 <= b { n++; wall += $2; cpu += $3 }
    END {
      if (n == 0) { print "- - - - -"; exit }
      split(sorted, w, "\n")
      p99 = int(n * 0.99 + 0.999); if (p99 < 1) p99 = 1; if (p99 > n) p99 = n
      med = (n % 2) ? w[(n + 1) / 2] : (w[n / 2] + w[n / 2 + 1]) / 2
      printf "%.1f %.2f %.2f %.2f %.0f\n", n * 1e6 / wall, med / 1000, w[p99] / 1000, cpu / n / 1000, 100 * cpu / wall
    }' "$1"
}

# The median of each column over the lines on stdin.
column_medians() {
  local lines col
  lines=$(cat)
  local columns
  columns=$(head -1 <<<"$lines" | awk '{ print NF }')
  local out=()
  for ((col = 1; col <= columns; ++col)); do
    out+=("$(awk -v c="$col" '{ print $c }' <<<"$lines" | median)")
  done
  echo "${out[*]}"
}


# CPU ms per frame of the layer floor drawing LAYERS layers at W x H (median of 200 frames).
floor_cpu() {  # w h layers
  "$build/tests/layer_floor" "$1" "$2" "$3" 200 | awk '{ print $3 / 1000 }' | median
}

# What one window-sized blended layer costs at W x H now: the floor with 4 layers less the
# floor with none (clearing and swapping), divided by 4.
layer_once() {  # w h
  awk -v a="$(floor_cpu "$1" "$2" 4)" -v b="$(floor_cpu "$1" "$2" 0)" 'BEGIN { printf "%.3f\n", (a - b) / 4 }'
}

# A figure to one decimal place; a dash stays a dash.
one_place() {
  awk -v v="$1" 'BEGIN { if (v == "-" || v == "") print "-"; else printf "%.1f\n", v }'
}

# The median of RUNS such measurements.
layer_ms() {  # w h
  local r
  for ((r = 1; r <= runs; ++r)); do layer_once "$1" "$2"; done | median
}

# A run's stats (frame_stats' five columns) with its layers appended: its CPU ms per frame
# over a layer measured right before it. This machine's speed drifts within minutes, so a
# floor taken at the start of the bench can be a fifth off by the time a scene runs.
with_layers() {  # layer_ms stats...
  local layer=$1
  shift
  echo "$* $(awk -v c="$4" -v l="$layer" 'BEGIN { if (l > 0 && c != "-") printf "%.2f", c / l; else printf "-" }')"
}

echo "Bramblefold timedemo, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $runs runs each (medians)"
echo
echo "| size | one window-sized blended layer, CPU ms | clear and swap alone, CPU ms |"
echo "|---|---:|---:|"
declare -A layer
for size in 640x480 1024x768 1280x960; do
  w=${size%x*} h=${size#*x}
  layer[$size]=$(layer_ms "$w" "$h")
  echo "| $size | ${layer[$size]} | $(floor_cpu "$w" "$h" 0) |"
done
echo
echo "| scene | size | fps | median frame ms | p99 frame ms | CPU ms / frame | layers |"
echo "|---|---|---:|---:|---:|---:|---:|"
for size in 640x480 1024x768 1280x960; do
  w=${size%x*} h=${size#*x}
  for name in "${scene_names[@]}"; do
    read -r first last < <(scene_range "$name")
    for ((r = 1; r <= runs; ++r)); do
      now=$(layer_once "$w" "$h")
      run_scene "$build" "$name" "$w" "$h" "$work" "" || echo "scene $name ${size}: the game failed" >&2
      # shellcheck disable=SC2046  # the five figures go in as five words
      with_layers "$now" $(frame_stats "$work/$name-$size.txt" "$first" "$last")
    done | column_medians | {
      read -r fps med p99 cpu _ layers
      echo "| $name | $size | $fps | $med | $p99 | $cpu | $(one_place "$layers") |"
    }
  done
done

# Where a frame goes: LP_PERF turns off one stage of llvmpipe's fragment work at a time
# (no_tex: texture sampling, no_blend: blending, no_alphatest: the alpha test, no_shade: the
# whole fragment stage); what a frame saves without a stage is roughly what that stage costs.
if [ "${BENCH_ATTRIBUTE:-0}" != 0 ]; then
  echo
  echo "| scene, 1024x768, CPU ms / frame | as drawn | no_tex | no_blend | no_alphatest | no_shade |"
  echo "|---|---:|---:|---:|---:|---:|"
  for name in "${scene_names[@]}"; do
    read -r first last < <(scene_range "$name")
    row="| $name |"
    for perf in "" no_tex no_blend no_alphatest no_shade; do
      cpu=$(for ((r = 1; r <= runs; ++r)); do
        LP_PERF=$perf run_scene "$build" "$name" 1024 768 "$work" "" || echo "scene $name: the game failed" >&2
        frame_stats "$work/$name-1024x768.txt" "$first" "$last"
      done | column_medians | awk '{ print $4 }')
      row="$row $cpu |"
    done
    echo "$row"
  done
fi

echo
echo "| paced run (no fixed step), main menu 640x480 | fps | CPU % of one core | CPU ms / frame | layers |"
echo "|---|---:|---:|---:|---:|"
for mode in "vsync on (default)" "cgVSync 0, genMaxFPS 0" "cgVSync 0, genMaxFPS 30"; do
  extra=()
  case $mode in
    "cgVSync 0, genMaxFPS 0") extra=(data/paced.cfg) ;;
    "cgVSync 0, genMaxFPS 30") extra=(data/capped.cfg) ;;
  esac
  for ((r = 1; r <= runs; ++r)); do
    dir=$(mktemp -d)
    make_program_copy "$build" "$dir"
    sed -e "s/^genWindowWidth .*/genWindowWidth 640/" -e "s/^genWindowHeight .*/genWindowHeight 480/" \
      "$dir/data/default.cfg" >"$dir/data/paced.cfg"
    printf 'cgVSync 0\ngenMaxFPS 0\n' >>"$dir/data/paced.cfg"
    sed -e "s/^genMaxFPS 0/genMaxFPS 30/" "$dir/data/paced.cfg" >"$dir/data/capped.cfg"
    sed -i -e "s/^genWindowWidth .*/genWindowWidth 640/" -e "s/^genWindowHeight .*/genWindowHeight 480/" "$dir/data/default.cfg"
    rt=$(mktemp -d)
    now=$(layer_once 640 480)
    (cd "$dir" && XDG_RUNTIME_DIR=$rt ./bramblefold "${extra[@]}" --seed 1 --frames 450 --frame-times times.txt >/dev/null 2>&1)
    # shellcheck disable=SC2046  # the five figures go in as five words
    with_layers "$now" $(frame_stats "$dir/times.txt" 151 450)
    rm -rf "$dir" "$rt"
  done | column_medians | {
    read -r fps _ _ cpu share layers
    echo "| $mode | $fps | $share | $cpu | $(one_place "$layers") |"
  }
done

# A window that loses activation, or is minimised, for 2 s: the frame after it covers the idle
# spell, and its CPU time shows whether the wait used the processor.
echo
echo "| idle spell of 2000 ms, main menu 640x480 | wall ms | CPU ms |"
echo "|---|---:|---:|"
for idle in deactivate minimize; do
  dir=$(mktemp -d)
  make_program_copy "$build" "$dir"
  sed -i -e "s/^genWindowWidth .*/genWindowWidth 640/" -e "s/^genWindowHeight .*/genWindowHeight 480/" "$dir/data/default.cfg"
  printf '200 %s 2000\n260 quit\n' "$idle" >"$dir/idle.txt"
  rt=$(mktemp -d)
  (cd "$dir" && XDG_RUNTIME_DIR=$rt ./bramblefold --script idle.txt --seed 1 --frame-times times.txt >/dev/null 2>&1)
  awk -v what="$idle" '$2 > m { m = $2; c = $3 } END { printf "| %s | %.0f | %.1f |\n", what, m / 1000, c / 1000 }' "$dir/times.txt"
  rm -rf "$dir" "$rt"
done

# Time from launch to the first swap, and peak memory at the main menu (frame 200 of the menu
# scene), against the bare window of the same size.
echo
echo "| start-up, 640x480 | game | bare SDL window + GL context | ratio |"
echo "|---|---:|---:|---:|"
bare=$build/tests/bare_gl_window
game_first=() bare_first=() game_rss=() bare_rss=()
for ((r = 1; r <= runs + 2; ++r)); do
  dir=$(mktemp -d)
  make_program_copy "$build" "$dir"
  sed -i -e "s/^genWindowWidth .*/genWindowWidth 640/" -e "s/^genWindowHeight .*/genWindowHeight 480/" "$dir/data/default.cfg"
  rt=$(mktemp -d)
  start=$(($(date +%s%N) / 1000))
  (cd "$dir" && XDG_RUNTIME_DIR=$rt ./bramblefold --seed 1 --frames 1 --frame-times times.txt >/dev/null 2>&1)
  game_first+=($(($(awk 'NR == 1 { print $4 }' "$dir/times.txt") - start)))
  start=$(($(date +%s%N) / 1000))
  shown=$("$bare" 640 480 1)
  bare_first+=($((shown - start)))
  { scene_script menu 640 480 "" | awk '$1 < 200'; echo "200 quit"; } >"$dir/menu.txt"
  game_rss+=("$(cd "$dir" && XDG_RUNTIME_DIR=$rt /usr/bin/time -f %M ./bramblefold --script menu.txt --fixed-step 100 --seed 1 2>&1 >/dev/null | tail -1)")
  bare_rss+=("$(/usr/bin/time -f %M "$bare" 640 480 200 2>&1 >/dev/null | tail -1)")
  rm -rf "$dir" "$rt"
done
gf=$(printf '%s\n' "${game_first[@]}" | median) bf=$(printf '%s\n' "${bare_first[@]}" | median)
gr=$(printf '%s\n' "${game_rss[@]}" | median) br=$(printf '%s\n' "${bare_rss[@]}" | median)
awk -v g="$gf" -v b="$bf" 'BEGIN { printf "| first frame after launch, ms | %.0f | %.0f | %.2f |\n", g / 1000, b / 1000, g / b }'
awk -v g="$gr" -v b="$br" 'BEGIN { printf "| peak memory at the main menu, MB | %.0f | %.0f | %.2f |\n", g / 1024, b / 1024, g / b }'

# Peak memory over a long game of random clicks (BENCH_LONG=0 leaves it out; it takes minutes).
if [ "${BENCH_LONG:-1}" != 0 ]; then
  echo
  echo "| long random game, 640x480, peak memory | MB |"
  echo "|---|---:|"
  for frames in 3000 10000; do
    dir=$(mktemp -d)
    make_program_copy "$build" "$dir"
    sed -i -e "s/^genWindowWidth .*/genWindowWidth 640/" -e "s/^genWindowHeight .*/genWindowHeight 480/" "$dir/data/default.cfg"
    random_game_script "$frames" 640 480 | sort -n -s -k1,1 >"$dir/random.txt"
    rt=$(mktemp -d)
    rss=$(cd "$dir" && XDG_RUNTIME_DIR=$rt /usr/bin/time -f %M ./bramblefold --script random.txt --fixed-step 100 --seed 1 2>&1 >/dev/null | tail -1)
    awk -v f="$frames" -v r="$rss" 'BEGIN { printf "| after %d frames | %.0f |\n", f, r / 1024 }'
    rm -rf "$dir" "$rt"
  done
fi
