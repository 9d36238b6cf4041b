#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test:
# unit tests and end-to-end runs of the real binary under a virtual X server (Mesa's llvmpipe).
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
cd "$build"
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  ctest --output-on-failure -j"$(nproc)" "$@"
