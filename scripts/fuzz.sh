#!/usr/bin/env bash
# Fuzzes every parser of a file a player may edit or drop in: builds the fuzz targets with clang,
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/ and runs each one for
# SECONDS (default 60), starting from its seed corpus in tests/fuzz/corpus/<target>/.
# A crash, leak, hang or sanitizer report is copied into that corpus as a regression file (which
# the suite then replays) and makes the script fail; inputs that reach new code join the corpus.
#   ./scripts/fuzz.sh [SECONDS] [TARGET...]      FUZZ_JOBS=N runs N targets at once.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
ensure_deps "${BF_FUZZ_PACKAGES[@]}"

seconds="${1:-60}"
shift || true
build="$root/build-fuzz"
flags="-g -O1 -fno-omit-frame-pointer -fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAMBLEFOLD_TESTS=ON -DBRAMBLEFOLD_LIBFUZZER=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in "$root"/tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
cmake --build "$build" -j"${FUZZ_JOBS:-$(nproc)}" --target "${targets[@]}"

run_target() {
  local name="$1" corpus="$root/tests/fuzz/corpus/$1" work="$build/work/$1" found="$build/findings/$1"
  mkdir -p "$corpus" "$work" "$found"
  # New inputs go to the work folder; the committed seeds stay small.
  "$build/tests/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$found/" "$work" "$corpus" >"$build/$name.log" 2>&1 || true
  # Inputs that reach code no committed input reaches join the corpus (edges only, so it stays
  # small); the rest of the work folder is kept in build-fuzz/ for the next run.
  "$build/tests/$name" -merge=1 -use_counters=0 "$corpus" "$work" >>"$build/$name.log" 2>&1 || true
  local stats
  stats=$(grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/$name.log" | tr -s ' ' | tr '\n' ' ')
  local findings=0
  for f in "$found"/*; do
    [ -e "$f" ] || continue
    cp "$f" "$corpus/regression-$(basename "$f")"
    findings=$((findings + 1))
    rm -f "$f"
  done
  echo "$name: ${seconds}s, $stats findings: $findings (log: $build/$name.log)"
  [ "$findings" -eq 0 ]
}

status=0
pids=()
for name in "${targets[@]}"; do
  run_target "$name" &
  pids+=($!)
  # FUZZ_JOBS targets at once (default one).
  if [ ${#pids[@]} -ge "${FUZZ_JOBS:-1}" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
