#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test:
# unit tests, fuzz-corpus replays, end-to-end runs of the real binary under a virtual X server
# (Mesa's llvmpipe) and a short soak. Then builds again with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitize/ and runs there the unit tests, every fuzz corpus
# file through its target and the end-to-end runs named by BF_SANITIZE_E2E (a ctest regex).
# BF_SKIP_SANITIZE=1 leaves the second build out. Arguments go to the first ctest run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
ensure_deps
build="$root/build-test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAMBLEFOLD_WERROR=ON -DBRAMBLEFOLD_TESTS=ON
cmake --build "$build" -j"$(nproc)"
export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
xvfb() { xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"; }
(cd "$build" && xvfb ctest --output-on-failure -j"$(nproc)" "$@")

[ -n "${BF_SKIP_SANITIZE:-}" ] && exit 0
# The whole game under the sanitizers; the playthroughs cover every screen and a full game.
e2e="${BF_SANITIZE_E2E:-Playthrough|ScreensEndToEnd|Foundation.StartUpAndShutdown}"
san="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
sanitize="$root/build-sanitize"
cmake -S "$root" -B "$sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAMBLEFOLD_WERROR=ON -DBRAMBLEFOLD_TESTS=ON \
  -DCMAKE_C_FLAGS="$san" -DCMAKE_CXX_FLAGS="$san" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$sanitize" -j"$(nproc)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$sanitize"
# Runs that open SDL's video unload its X and GL drivers at the end, and what those keep can
# no longer be told apart from a leak (the frames point into unloaded code): they go without
# the leak check. Everything else runs with it.
video="SystemEvents"
xvfb ctest --output-on-failure -j"$(nproc)" -LE "e2e|soak" -E "$video"
ASAN_OPTIONS="${ASAN_OPTIONS/detect_leaks=1/detect_leaks=0}" \
  xvfb ctest --output-on-failure -j"$(nproc)" -R "$video|$e2e" -LE soak
