#!/usr/bin/env bash
# Runs the end-to-end tests N times over, two at a time on one virtual X server as test.sh runs
# them, to bring out what fails only now and then (a hang at exit, a race with the X server).
# Every failure is listed with its test, its kept run folder and, for a run that timed out,
# the stacks the watchdog took (runN.stacks in that folder).
#
#   scripts/stress.sh N [BUILD_DIR]    N passes; BUILD_DIR defaults to build-test
#
# BF_STRESS_MINUTES=M starts no new pass after M minutes; BF_STRESS_FILTER=REGEX runs only the
# end-to-end tests whose names match (a ctest -R regex). The build folder is configured and
# built first, as test.sh does. Exit status: 0 when every run passed, 1 otherwise.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
passes="${1:-}"
if ! [[ "$passes" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/stress.sh N [BUILD_DIR]   (N passes of the end-to-end tests)" >&2
  exit 2
fi
build="$(realpath -m "${2:-$root/build-test}")"
minutes="${BF_STRESS_MINUTES:-0}"
filter="${BF_STRESS_FILTER:-}"

# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
ensure_deps
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAMBLEFOLD_WERROR=ON -DBRAMBLEFOLD_TESTS=ON >/dev/null
cmake --build "$build" -j2 >/dev/null

out="$build/stress-$(date -u +%Y%m%d-%H%M%S)"
mkdir -p "$out"
export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
unset BF_E2E_KEEP  # only failures keep their folders

# One X server for every pass, as in test.sh: the runs share it, two at a time.
cat >"$out/passes.sh" <<'EOF'
#!/usr/bin/env bash
set -uo pipefail
build="$1" out="$2" passes="$3" minutes="$4" filter="$5"
start=$SECONDS
for ((pass = 1; pass <= passes; pass++)); do
  if ((minutes > 0 && SECONDS - start >= minutes * 60)); then
    echo "time limit of $minutes minutes reached before pass $pass"
    break
  fi
  args=(-L e2e -j2 --output-on-failure)
  [ -n "$filter" ] && args+=(-R "$filter")
  log="$out/pass-$pass.log"
  (cd "$build" && ctest "${args[@]}") >"$log" 2>&1
  ran=$(grep -oE 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | grep -oE '[0-9]+$' || echo 0)
  failed=$(grep -oE '[0-9]+ tests failed out of' "$log" | grep -oE '^[0-9]+' || echo 0)
  echo "pass $pass: $ran runs, $failed failed ($(date -u +%H:%M:%S) UTC)"
done
EOF
chmod +x "$out/passes.sh"
echo "Stress: $passes passes of the end-to-end tests in $build; logs in $out"
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  "$out/passes.sh" "$build" "$out" "$passes" "$minutes" "$filter" | tee "$out/summary.txt"

# The report: every failed test of every pass with its kept folder and, if it hung, its stacks.
total=0 failures=0 done_passes=0
for log in "$out"/pass-*.log; do
  [ -e "$log" ] || continue
  done_passes=$((done_passes + 1))
  n=$(grep -oE 'failed out of [0-9]+' "$log" | grep -oE '[0-9]+$' || echo 0)
  total=$((total + n))
  while IFS= read -r line; do
    name=$(sed -E 's/^[[:space:]]*[0-9]+ - ([^ ]+).*/\1/' <<<"$line")
    failures=$((failures + 1))
    {
      echo "FAILED: $name ($(basename "$log"))"
      # The kept folders this test printed, and the stacks of a run that timed out.
      awk -v t="$name" '/Test +#[0-9]+: / {on = index($0, ": " t " ") > 0} on && /run kept in/' "$log" |
        sed -E 's/.*run kept in /  folder: /' | while IFS= read -r kept; do
          echo "$kept"
          folder=${kept#  folder: }
          for stacks in "$folder"/run*.stacks; do
            [ -s "$stacks" ] && echo "  stacks: $stacks" && sed 's/^/    /' "$stacks"
          done
        done
    } | tee -a "$out/failures.txt"
  done < <(sed -n '/The following tests FAILED:/,$p' "$log" | grep -E '^[[:space:]]*[0-9]+ - ')
done
report="$out/summary.txt"
[ "$failures" -gt 0 ] && report+=", $out/failures.txt"
echo "Stress result: $done_passes passes, $total runs, $failures failed (report: $report)" | tee -a "$out/summary.txt"
[ "$failures" -eq 0 ]
