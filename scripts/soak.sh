#!/usr/bin/env bash
# Plays the real game for MINUTES with a random script under a virtual X server: lines started
# anywhere on the field, pauses and losses of focus, games lost and left, names entered, new
# games on every difficulty. Resident memory is sampled every SOAK_SAMPLE_SECONDS (default 60)
# and printed as a table at the end. SOAK_SHOTS=N takes pictures of the first N games.
#   ./scripts/soak.sh MINUTES [BUILD_DIR]     (BUILD_DIR defaults to build/, built beforehand)
# Fails on a crash, an early end, or an error line the script did not cause; from 30 minutes on
# also when memory at the end is more than 5 % above memory at 5 minutes.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
minutes="${1:?usage: soak.sh MINUTES [BUILD_DIR]}"
build="$(cd "${2:-$root/build}" && pwd)"
sample="${SOAK_SAMPLE_SECONDS:-60}"
seed="${SOAK_SEED:-$RANDOM}"
total=$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 }')

# Re-run under a virtual X server when there is no display.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/bf_soak.XXXXXX")"
# SOAK_KEEP=1 keeps the folder (log, script) for a look afterwards.
[ -n "${SOAK_KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game/data/user" "$work/runtime"
chmod 700 "$work/runtime"
cp "$build/bramblefold" "$work/game/"
cp -r "$build/modules" "$work/game/"
cp -r "$build/data/." "$work/game/data/"
# A small window: more frames, so more games, per minute of the software renderer.
sed -e 's/^genWindowWidth .*/genWindowWidth 640/' -e 's/^genWindowHeight .*/genWindowHeight 480/' \
  "$root/data/default.cfg" >"$work/game/data/default.cfg"
rm -f "$work/game/data/user/top10.dat"

# The script: frame numbers at 10 ms of game time each (--fixed-step 100). Scene units are
# -50..50 both ways in the 640 x 480 window. Clicks never land on the main menu's YES, and no
# "y" is ever typed, so the game is never asked to quit; an escape that opened the quit question
# on the main menu is answered with "n".
awk -v seed="$seed" -v shots="${SOAK_SHOTS:-0}" -v frames=$((total * 400 + 10000)) '
function px(x) { return int((x + 50) * 6.4 + 0.5) }
function py(y) { return int((50 - y) * 4.8 + 0.5) }
function cmd(text, after) { f += after; print f, text }
function click(x, y, button) { cmd("move " px(x) " " py(y), 3); cmd("down " button, 2); cmd("up " button, 2) }
function to_menu() {
  cmd("key escape", 5); click(9, -0.6, "left"); f += 10; click(6.3, 2.2, "left"); f += 10
  click(-10, -35, "left"); f += 10; cmd("key escape", 10); cmd("char 78", 5); f += 20
}
function random_point() {
  do { x = rand() * 96 - 48; y = rand() * 90 - 45 } while (x > -11 && x < -3 && y > -2 && y < 3)
}
BEGIN {
  srand(seed); f = 150
  split("8 3 -3", diff, " ")
  while (f < frames) {
    click(0, 8, "left"); f += 20
    click(0, diff[int(rand() * 3) + 1], "left"); f += 300
    if (games++ < shots) cmd("shot shots/game" games "_start.png", 1)
    actions = 5 + int(rand() * 20)
    for (i = 0; i < actions; i++) {
      r = rand()
      if (r < 0.70) {
        random_point(); click(x, y, rand() < 0.5 ? "left" : "right"); f += 10 + int(rand() * 100)
      } else if (r < 0.82) {
        cmd("key escape", 5); f += 30 + int(rand() * 100); cmd("key escape", 1); cmd("char 78", 5)
      } else if (r < 0.88) {
        cmd((rand() < 0.5 ? "deactivate " : "minimize ") (50 + int(rand() * 200)), 5)
      } else {
        n = 1 + int(rand() * 12)
        for (k = 0; k < n; k++) { c = 65 + int(rand() * 26); if (c == 89) c = 90; cmd("char " c, 2) }
        cmd("key return", 3)
      }
    }
    if (games <= shots) cmd("shot shots/game" games "_end.png", 1)
    to_menu()
    if (games <= shots) cmd("shot shots/game" games "_menu.png", 1)
  }
}' > "$work/game/soak.script"

cd "$work/game"
XDG_RUNTIME_DIR="$work/runtime" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
  ./bramblefold --script soak.script --fixed-step 100 --seed "$seed" --frame-times "$work/frames.txt" \
  >"$work/stdout.txt" 2>"$work/stderr.txt" &
pid=$!

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0; }
declare -a at=() rss=()
status=0
elapsed=0
while [ "$elapsed" -lt "$total" ]; do
  step=$((sample < total - elapsed ? sample : total - elapsed))
  sleep "$step"
  elapsed=$((elapsed + step))
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "soak: the game ended after about ${elapsed}s (seed $seed)"
    status=1
    break
  fi
  at+=("$elapsed")
  rss+=("$(rss_kib)")
done

exit_code=0
if kill -0 "$pid" 2>/dev/null; then
  kill -TERM "$pid"
  wait "$pid" || exit_code=$?
else
  wait "$pid" || exit_code=$?
  status=1
fi
[ "$exit_code" -eq 0 ] || { echo "soak: exit code $exit_code"; status=1; }

# Error lines the script may cause: none but the missing top10.dat of a first start.
errors=$(grep -a "ERROR" log.txt | grep -v "comment: top10 file not found" || true)
if [ -n "$errors" ]; then
  echo "soak: unexpected error lines:"
  echo "$errors" | sort | uniq -c | head -20
  status=1
fi

pictures=$(grep -ac "loading texture: .*images/" log.txt || true)
# How far into the script the run got: a loaded machine plays fewer frames in the same minutes.
frames=$(wc -l <"$work/frames.txt" 2>/dev/null || echo 0)
echo "soak: folder $work, seed $seed, ${minutes} min, frames played: $frames of $((total * 400 + 10000)) scripted," \
  "round pictures loaded: $pictures, log lines: $(wc -l <log.txt)"
echo "| seconds | RSS (MiB) |"
echo "|---|---|"
base=""
for i in "${!at[@]}"; do
  printf "| %s | %.1f |\n" "${at[$i]}" "$(awk -v k="${rss[$i]}" 'BEGIN { print k / 1024 }')"
  [ "${at[$i]}" -ge 300 ] && [ -z "$base" ] && base="${rss[$i]}"
done
if [ ${#rss[@]} -gt 0 ] && [ -n "$base" ]; then
  last="${rss[${#rss[@]}-1]}"
  growth=$(awk -v a="$base" -v b="$last" 'BEGIN { printf "%.2f", (b - a) * 100 / a }')
  echo "soak: memory at the end vs. at 5 minutes: ${growth} %"
  if [ "$total" -ge 1800 ] && awk -v g="$growth" 'BEGIN { exit !(g > 5) }'; then
    echo "soak: memory grew by more than 5 %"
    status=1
  fi
fi
[ "$status" -eq 0 ] && echo "soak: passed" || echo "soak: FAILED (seed $seed)"
exit $status
