#!/usr/bin/env bash
# The timedemo's scenes as harness scripts, shared by scripts/bench.sh (timing) and
# scripts/pixel_check.sh (screenshots that must not change). Every scene runs with a fixed
# step of 10 ms and seed 1, so the balls are where the clicks expect them at any window size
# of the 4:3 shape. A won round's reveal sparkles anew in every frame, so the faster the
# frames come the more sparks are alive: won_reveal_60 plays the same round and then steps
# its reveal as a 60 Hz display does (16.7 ms a frame), from the fade-in through the hold
# and the fade-out to the next picture's loading, which is what a player at 60 fps sees.
# Source this file; it defines:
#   scene_names                        the scenes, in table order
#   scene_script NAME W H SHOTDIR      prints the script (shots only when SHOTDIR is non-empty)
#   scene_range NAME                   prints "FIRST LAST": the frames the timing covers
#   make_program_copy DIR              copies the built program (binary, data, modules) to DIR
#   run_scene BUILD NAME W H OUTDIR [SHOTDIR] [ARGS...]  runs one scene (ARGS go to the game);
#                                      frame times in OUTDIR/NAME-WxH.txt
# SCENE_STEP_ARGS (default "--fixed-step 100") may be set empty for a paced, real-time run.

# shellcheck disable=SC2034  # used by the scripts that source this file
scene_names=(menu hard_line won_reveal won_reveal_60 credits)

# Client pixels of a scene point (-50..50 both ways, y upwards) in a W x H window.
_px() { awk -v x="$1" -v w="$2" 'BEGIN { v = (x + 50) * w / 100; printf "%d", (v >= 0 ? v + 0.5 : v - 0.5) }'; }
_py() { awk -v y="$1" -v h="$2" 'BEGIN { v = (50 - y) * h / 100; printf "%d", (v >= 0 ? v + 0.5 : v - 0.5) }'; }

# Move there in frame F, press in F+2, release in F+4 (a menu click).
_click() {  # frame x y w h [button]
  local f=$1 b=${6:-left}
  echo "$f move $(_px "$2" "$4") $(_py "$3" "$5")"
  echo "$((f + 2)) down $b"
  echo "$((f + 4)) up $b"
}
# A press on the field that lands exactly in frame F.
_press() {  # frame x y w h button
  echo "$(($1 - 1)) move $(_px "$2" "$4") $(_py "$3" "$5")"
  echo "$1 down $6"
  echo "$(($1 + 2)) up $6"
}
_shot() { [ -n "$3" ] && echo "$1 shot $3/$2.png"; }
# The EASY round of the end-to-end playthrough, won with three lines; the last one, pressed
# in frame 1100, wins it.
_won_round() {  # w h
  _click 153 0 8 "$1" "$2"
  _click 160 0 8 "$1" "$2"  # EASY
  echo "170 move $(_px -45 "$1") $(_py -45 "$2")"
  _press 665 9.1 36.2 "$1" "$2" right
  _press 700 40 25 "$1" "$2" right
  _press 881 40 -10 "$1" "$2" right
  _press 1100 -8 20 "$1" "$2" left
}

scene_range() {
  case $1 in
    menu) echo "151 450" ;;
    hard_line) echo "601 780" ;;
    won_reveal) echo "1101 1300" ;;
    won_reveal_60) echo "1101 1370" ;;
    credits) echo "171 1070" ;;
  esac
}

scene_script() {
  local name=$1 w=$2 h=$3 shots=$4
  echo "# timedemo scene $name, ${w}x${h}"
  case $name in
    menu)
      _shot 200 menu_idle "$shots"
      echo "300 move $(_px 0 "$w") $(_py 8 "$h")"
      _shot 330 menu_hover "$shots"
      echo "400 move $(_px 30 "$w") $(_py -30 "$h")"
      _shot 420 menu_sparks "$shots"
      echo "450 quit"
      ;;
    hard_line)
      _click 153 0 8 "$w" "$h"
      _click 160 0 -3 "$w" "$h"  # HARD
      echo "170 move $(_px -45 "$w") $(_py -45 "$h")"
      _press 500 40 25 "$w" "$h" right
      _shot 520 hard_line_growing "$shots"
      _press 600 -20 -10 "$w" "$h" left
      _shot 615 hard_second_line "$shots"
      _press 700 10 -30 "$w" "$h" right
      _shot 760 hard_third_line "$shots"
      echo "780 quit"
      ;;
    won_reveal)
      _won_round "$w" "$h"
      _shot 1165 won_reveal "$shots"
      _shot 1230 won_reveal_late "$shots"
      _shot 1300 won_picture "$shots"
      echo "1300 quit"
      ;;
    won_reveal_60)
      _won_round "$w" "$h"
      echo "1101 step 167"
      _shot 1180 won_reveal_60_in "$shots"
      _shot 1340 won_reveal_60_out "$shots"
      echo "1370 quit"
      ;;
    credits)
      _click 153 0 -13 "$w" "$h"
      _shot 200 credits "$shots"
      _shot 880 credits_garbled "$shots"
      echo "1070 quit"
      ;;
  esac
}

make_program_copy() {  # build dir, target dir
  mkdir -p "$2"
  cp "$1/bramblefold" "$2/"
  cp -r "$1/data" "$2/"
  [ -d "$1/modules" ] && cp -r "$1/modules" "$2/"
  rm -rf "$2/data/user"
  mkdir -p "$2/data/user"
}

# Runs one scene in a fresh program copy; extra arguments go to the game.
run_scene() {  # build name w h outdir [shotdir] [extra args...]
  local build=$1 name=$2 w=$3 h=$4 out=$5 shots=${6:-}
  shift 6 2>/dev/null || shift $#
  local dir
  dir=$(mktemp -d)
  make_program_copy "$build" "$dir"
  sed -i -e "s/^genWindowWidth .*/genWindowWidth $w/" -e "s/^genWindowHeight .*/genWindowHeight $h/" \
    "$dir/data/default.cfg"
  [ -n "$shots" ] && mkdir -p "$dir/$shots"
  scene_script "$name" "$w" "$h" "$shots" | sort -n -s -k1,1 >"$dir/scene.txt"
  local runtime
  runtime=$(mktemp -d)
  # shellcheck disable=SC2086
  (cd "$dir" && XDG_RUNTIME_DIR=$runtime LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
    ./bramblefold --script scene.txt ${SCENE_STEP_ARGS---fixed-step 100} --seed 1 --frames 2000 \
    --frame-times "$dir/times.txt" "$@" >/dev/null 2>&1)
  local status=$?
  cp "$dir/times.txt" "$out/$name-${w}x$h.txt" 2>/dev/null
  if [ -n "$shots" ]; then
    mkdir -p "$out/$name"
    cp "$dir/$shots"/*.png "$out/$name/" 2>/dev/null
  fi
  rm -rf "$dir" "$runtime"
  return $status
}

# A long game of random clicks for the memory row: games started from the menu, lines drawn at
# random places on the field, the game-over screen answered, new games started, FRAMES long.
random_game_script() {  # frames w h
  awk -v frames="$1" -v w="$2" -v h="$3" 'function px(x) { return int((x + 50) * w / 100 + 0.5) }
    function py(y) { return int((50 - y) * h / 100 + 0.5) }
    function click(f, x, y) { print f, "move", px(x), py(y); print f + 2, "down left"; print f + 4, "up left" }
    BEGIN {
      srand(7)
      for (f = 150; f < frames - 60; f += 25) {
        if (f % 400 == 150) { click(f, 0, 8); click(f + 7, 0, 8); continue }  # new game, EASY
        if (f % 400 == 175) { print f, "key return"; click(f + 2, -10, -35); continue }  # game over: back
        x = -35 + rand() * 80; y = -45 + rand() * 90
        b = rand() < 0.5 ? "left" : "right"
        print f, "move", px(x), py(y); print f + 1, "down", b; print f + 3, "up", b
      }
      print frames, "quit"
    }'
}
